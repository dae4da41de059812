/*
 * Signs in at launch without probing the network first, and passes the views and scores on to the
 * service while signed in.
 */
#include "services/ios_leaderboards.hpp"

namespace zorvane {

IosLeaderboards::IosLeaderboards(Ref<GameService> service, AuthCallback authFunc)
    : Leaderboards({}, std::move(authFunc)), service(std::move(service)) {}

void IosLeaderboards::launch() {
    service->onSignInSuccess = {this, &IosLeaderboards::onAuth};
    service->onSignInFail = {this, &IosLeaderboards::onFailAuth};
    service->signIn();
}

void IosLeaderboards::show() {
    if (isAuthenticated) {
        service->showLeaderboards();
    }
}

void IosLeaderboards::reportScore(const std::string& boardID, int score) {
    if (isAuthenticated) {
        service->submitScore(boardID, score);
    }
}

} // namespace zorvane
