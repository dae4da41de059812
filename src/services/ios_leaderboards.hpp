// The iOS edition's game service, whose sign-in hands the player's id on to the cloud copy.
#pragma once

#include "services/game_service.hpp"
#include "services/leaderboards.hpp"

namespace zorvane {

class IosLeaderboards : public Leaderboards {
public:
    IosLeaderboards(Ref<GameService> service, AuthCallback authFunc);

    void launch() override;
    void show() override;
    void reportScore(const std::string& boardID, int score) override;

private:
    Ref<GameService> service;
};

} // namespace zorvane
