// What the two editions' leaderboards need of the platform's game service.
#pragma once

#include "runtime/callback.hpp"

#include <string>

namespace zorvane {

class GameService : public Object {
public:
    // Answers later, with `onSignInSuccess` or `onSignInFail`.
    virtual void signIn() = 0;
    virtual void submitScore(const std::string& boardID, int score) = 0;
    virtual void unlockAchievement(const std::string& achievementID) = 0;
    virtual void showLeaderboards() = 0;
    virtual void showAchievements() = 0;

    Callback<const std::string&> onSignInSuccess; // with the player's id
    Callback<> onSignInFail;
    Callback<> onSignOutSuccess;
};

} // namespace zorvane
