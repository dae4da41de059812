/*
 * Drives the AppLovin kit by requests and learns the outcome from three notices. A load notice
 * sets or clears the cached flag, a display notice clears it and may report the video closed, and
 * a reward notice reports it completed.
 */
#include "services/ads/applovin_adapter.hpp"

#include "platform/settings.hpp"

namespace zorvane {

using enum ApplovinKit::Ad;

ApplovinAdapter::ApplovinAdapter(Ref<ApplovinKit> kit, Callback<> onVideoCompleted, Callback<> onVideoClosed)
    : VideoAdapter(std::move(onVideoCompleted), std::move(onVideoClosed)), applovin(std::move(kit)) {
    applovin->init(Settings::current().applovinSdkKey);
    applovin->onLoad = {this, &ApplovinAdapter::setCached};
    applovin->onDisplay = {this, &ApplovinAdapter::onDisplay};
    applovin->onReward = {this, &ApplovinAdapter::onReward};
}

void ApplovinAdapter::cacheInterstitial() {
    if (hasInterstitial && !hasCachedInterstitial) {
        applovin->preload(Interstitial);
    }
}

void ApplovinAdapter::showInterstitial() {
    if (hasCachedInterstitial) {
        // The flag stays set until the kit reports the display, unlike in the adapters that clear
        // it on showing.
        applovin->showPreloaded(Interstitial);
    }
}

void ApplovinAdapter::cacheRewardedVideo() {
    if (hasRewardedVideo && !hasCachedRewardedVideo) {
        applovin->preload(RewardedVideo);
    }
}

void ApplovinAdapter::showRewardedVideo() {
    if (hasCachedRewardedVideo) {
        applovin->showPreloaded(RewardedVideo);
    }
}

// Also takes failed loads, which arrive as false and leave the ad open to another request.
void ApplovinAdapter::setCached(ApplovinKit::Ad ad, bool isCached) {
    (ad == Interstitial ? hasCachedInterstitial : hasCachedRewardedVideo) = isCached;
}

void ApplovinAdapter::onDisplay(ApplovinKit::Display display, ApplovinKit::Ad ad) {
    using enum ApplovinKit::Display;
    // A rewarded video can pass here twice, once on ending and once on being hidden.
    if (display == VideoEnded || (display == Hidden && ad == RewardedVideo)) {
        onVideoClosed();
    }
    setCached(ad, false);
}

// A declined reward reports nothing; the closing comes from `onDisplay`.
void ApplovinAdapter::onReward(ApplovinKit::Reward reward) {
    if (reward == ApplovinKit::Reward::Validated) {
        onVideoCompleted();
    }
}

} // namespace zorvane
