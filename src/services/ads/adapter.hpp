// An advertising network as the manager sees it. On its own it is the mock, for where no kit exists.
#pragma once

#include "runtime/object.hpp"

namespace zorvane {

class Adapter : public Object {
public:
    virtual void cacheBanner() { hasCachedBanner = true; }
    virtual void cacheInterstitial() { hasCachedInterstitial = true; }
    virtual void cacheRewardedVideo() { hasCachedRewardedVideo = false; } // the mock never has one
    virtual void showInterstitial() { hasCachedInterstitial = false; }
    virtual void showBanner() { isShowingBanner = true; }
    virtual void showRewardedVideo() { hasCachedRewardedVideo = false; }
    virtual void hideBanner() { isShowingBanner = false; }
    virtual void cacheMoreApps() { hasCachedMoreApps = true; }
    virtual void showMoreApps() { hasCachedMoreApps = false; }

    // What the network offers.
    bool hasBanner = true;
    bool hasInterstitial = true;
    bool hasRewardedVideo = false;

    // What is loaded and can be shown.
    bool hasCachedBanner = false;
    bool hasCachedInterstitial = false;
    bool hasCachedRewardedVideo = false;
    bool hasCachedMoreApps = false;

    bool isShowingBanner = false;
};

} // namespace zorvane
