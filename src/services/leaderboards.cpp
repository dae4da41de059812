/*
 * Holds the sign-in state that the platform versions share, and traces calls in place of a real
 * service. Derived classes route their service's answers to onAuth and onFailAuth, which set the
 * flag that gates later calls.
 */
#include "services/leaderboards.hpp"

#include "platform/log.hpp"
#include "toolkit/memory.hpp"

namespace zorvane {

Leaderboards::Leaderboards(std::vector<std::string> achievements, AuthCallback authFunc)
    : achievements(std::move(achievements)), authFunc(std::move(authFunc)) {}

void Leaderboards::initAllAchievements() {
    for (const std::string& id : achievements) {
        // AndroidLeaderboards skips achievements whose flag is set, so clearing the flags lets
        // them be sent again.
        Memory::setFlag(id, false);
    }
}

void Leaderboards::launch() {
    onAuth("");
}

void Leaderboards::onAuth(const std::string& id) {
    playerID = id;
    // The callback can already read the new playerID, but isAuthenticated still has its earlier
    // value while it runs.
    authFunc(playerID);
    isAuthenticated = true;
}

void Leaderboards::onFailAuth() {
    Log::trace("[LEADERBOARDS] NOT SIGNED IN");
    isAuthenticated = false;
}

void Leaderboards::show() {
    traceIfSignedIn("SHOW BOARDS");
}

void Leaderboards::showAchievements() {
    traceIfSignedIn("SHOW ACHIEVEMENTS");
}

void Leaderboards::reportScore(const std::string& boardID, int score) {
    traceIfSignedIn("SCORE " + std::to_string(score) + " ON " + boardID);
}

void Leaderboards::reportAchievement(int number) {
    traceIfSignedIn("ACHIEVEMENT " + std::to_string(number));
}

void Leaderboards::traceIfSignedIn(const std::string& line) const {
    if (isAuthenticated) {
        Log::trace("[LEADERBOARDS] " + line);
    }
}

} // namespace zorvane
