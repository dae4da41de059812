// The Android edition's game service. It tries to sign in once a run, and only if the network is there.
#pragma once

#include "services/game_service.hpp"
#include "services/leaderboards.hpp"

namespace zorvane {

class AndroidLeaderboards : public Leaderboards {
public:
    AndroidLeaderboards(Ref<GameService> service, std::vector<std::string> achievements);

    void launch() override;
    void show() override;
    void showAchievements() override;
    void reportScore(const std::string& boardID, int score) override;
    void reportAchievement(int number) override;

private:
    void openView(void (GameService::*view)());

    Ref<GameService> service;
};

} // namespace zorvane
