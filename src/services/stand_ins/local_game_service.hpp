// A game service of one player: an id made at the first start, with best scores and achievements in a file.
#pragma once

#include "services/game_service.hpp"
#include "services/stand_ins/notice_queue.hpp"

#include <filesystem>
#include <map>
#include <set>

namespace zorvane {

class LocalGameService : public GameService {
public:
    // A board or an achievement, as its view lists it.
    struct Entry {
        std::string id;
        std::string name;
    };

    LocalGameService(std::filesystem::path file, std::vector<Entry> boards, std::vector<Entry> achievements);
    ~LocalGameService() override;

    void signIn() override;
    void submitScore(const std::string& boardID, int score) override;
    void unlockAchievement(const std::string& achievementID) override;
    void showLeaderboards() override;
    void showAchievements() override;

private:
    void load();
    void save();
    void answerSignIn();

    std::filesystem::path file;
    std::vector<Entry> boards;
    std::vector<Entry> achievements;
    NoticeQueue notices;

    std::string playerID;
    std::map<std::string, int> bestScores;
    std::set<std::string> unlocked;
    bool hasUnsavedChanges = false;
};

} // namespace zorvane
