/*
 * Offers rewarded videos alone, by polling the kit for a ready video and letting the kit call the
 * base class's callbacks directly.
 */
#include "services/ads/vungle_adapter.hpp"

namespace zorvane {

VungleAdapter::VungleAdapter(Ref<VungleKit> kit, const std::string& appID, Callback<> completed,
                             Callback<> closed)
    : VideoAdapter(std::move(completed), std::move(closed)) {
    hasInterstitial = false;
    hasRewardedVideo = true;
    // The kit is kept only if it starts. Otherwise vungle stays null, caching yields false, and
    // showRewardedVideo never reaches the pointer.
    if (kit->create({appID})) {
        vungle = std::move(kit);
        vungle->onAdFinished = onVideoClosed;
        vungle->onAdViewed = onVideoCompleted;
    }
}

void VungleAdapter::cacheRewardedVideo() {
    hasCachedRewardedVideo = vungle && vungle->isAdAvailable();
}

void VungleAdapter::showRewardedVideo() {
    if (hasCachedRewardedVideo) {
        hasCachedRewardedVideo = false;
        vungle->playIncentivizedAd("nouser", false, VungleKit::IOS_LANDSCAPE | VungleKit::ANDROID_AUTOROTATE);
    }
}

} // namespace zorvane
