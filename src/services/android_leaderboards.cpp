/*
 * Signs in through the game service once the network probe succeeds, then lets views, scores and
 * achievements through while isAuthenticated is set. The base class's onAuth and onFailAuth keep
 * that flag.
 */
#include "services/android_leaderboards.hpp"

#include "services/network_monitor.hpp"
#include "services/stand_ins/native_alert.hpp"
#include "toolkit/memory.hpp"

namespace zorvane {

AndroidLeaderboards::AndroidLeaderboards(Ref<GameService> service, std::vector<std::string> achievements)
    : Leaderboards(std::move(achievements)), service(std::move(service)) {}

void AndroidLeaderboards::launch() {
    service->onSignInSuccess = {this, &AndroidLeaderboards::onAuth};
    service->onSignInFail = {this, &AndroidLeaderboards::onFailAuth};
    // A sign-out is handled like a failed sign-in, so it clears isAuthenticated too.
    service->onSignOutSuccess = service->onSignInFail;
    NetworkMonitor::init({service.get(), &GameService::signIn});
}

void AndroidLeaderboards::show() {
    openView(&GameService::showLeaderboards);
}

void AndroidLeaderboards::showAchievements() {
    openView(&GameService::showAchievements);
}

void AndroidLeaderboards::openView(void (GameService::*view)()) {
    if (isAuthenticated) {
        std::invoke(view, *service);
    } else {
        make<NativeAlert>("Google Play Games", "Failed to authenticate, try again later.");
    }
}

void AndroidLeaderboards::reportScore(const std::string& boardID, int score) {
    if (isAuthenticated) {
        service->submitScore(boardID, score);
    }
}

void AndroidLeaderboards::reportAchievement(int number) {
    // Number 1 is index 0. A number outside the list makes at() throw, even while signed out.
    const std::string& id = achievements.at(number - 1);
    // The stored flag stops a second unlock. While signed out it stays clear, so a later report
    // can still be sent.
    if (isAuthenticated && !Memory::getFlag(id)) {
        service->unlockAchievement(id);
        Memory::setFlag(id, true);
    }
}

} // namespace zorvane
