// The platform's game service: sign-in, leaderboards and achievements. Reports made while signed out are
// dropped.
#pragma once

#include "runtime/callback.hpp"

#include <string>
#include <vector>

namespace zorvane {

// This base form is for runs without a game service: it signs in at once, as nobody, and only traces.
class Leaderboards : public Object {
public:
    using AuthCallback = Callback<const std::string&>;

    explicit Leaderboards(std::vector<std::string> achievements = {}, AuthCallback authFunc = {});

    // Marks every achievement as not yet sent.
    void initAllAchievements();
    // Starts the sign-in.
    virtual void launch();
    // Opens the view of all the boards.
    virtual void show();
    virtual void showAchievements();
    virtual void reportScore(const std::string& boardID, int score);
    // `number` counts from 1.
    virtual void reportAchievement(int number);

    bool isAuthenticated = false;
    std::string playerID;

protected:
    void onAuth(const std::string& id);
    void onFailAuth();

    std::vector<std::string> achievements;

private:
    void traceIfSignedIn(const std::string& line) const;

    AuthCallback authFunc;
};

} // namespace zorvane
