/*
 * Passes ad requests to the kit and turns its notices into the flags that decide what the next
 * request does. A cache call goes through while the matching flag is clear, a show call while it
 * is set. The kit's answers arrive at onNotice, which sorts them by ad and hands interstitials and
 * rewarded videos to handlers of their own. The video handler also runs the two callbacks held by
 * the base class.
 */
#include "services/ads/chartboost_adapter.hpp"

namespace zorvane {

using enum ChartboostKit::Ad;
using enum ChartboostKit::Location;
using enum ChartboostKit::Notice;

ChartboostAdapter::ChartboostAdapter(Ref<ChartboostKit> kit, const std::string& appID,
                                     const std::string& appSignature, Callback<> onVideoCompleted,
                                     Callback<> onVideoClosed)
    : VideoAdapter(std::move(onVideoCompleted), std::move(onVideoClosed)), chartboost(std::move(kit)) {
    hasRewardedVideo = true;
    chartboost->init(appID, appSignature);
    chartboost->onNotice = {this, &ChartboostAdapter::onNotice};
}

void ChartboostAdapter::cacheInterstitial() {
    if (hasInterstitial && !hasCachedInterstitial) {
        chartboost->cache(Interstitial, GameOver);
    }
}

void ChartboostAdapter::showInterstitial() {
    if (hasCachedInterstitial) {
        chartboost->show(Interstitial, GameOver);
    }
}

void ChartboostAdapter::cacheRewardedVideo() {
    if (!hasCachedRewardedVideo) {
        chartboost->cache(RewardedVideo, ItemStore);
    }
}

void ChartboostAdapter::showRewardedVideo() {
    if (hasCachedRewardedVideo) {
        chartboost->show(RewardedVideo, ItemStore);
    }
}

void ChartboostAdapter::cacheMoreApps() {
    if (!hasCachedMoreApps) {
        chartboost->cache(MoreApps, Default);
    }
}

void ChartboostAdapter::showMoreApps() {
    if (hasCachedMoreApps) {
        chartboost->show(MoreApps, Default);
    } else {
        // Nothing appears on this call: the page is requested, and a later call can show it once
        // Cached has arrived.
        cacheMoreApps();
    }
}

void ChartboostAdapter::onNotice(ChartboostKit::Ad ad, ChartboostKit::Notice notice) {
    if (ad == Interstitial) {
        onInterstitialNotice(notice);
    } else if (ad == RewardedVideo) {
        onVideoNotice(notice);
    } else if (notice == Cached) {
        hasCachedMoreApps = true;
    }
}

void ChartboostAdapter::onInterstitialNotice(ChartboostKit::Notice notice) {
    // Showing an interstitial leaves the flag set. It falls on Dismissed, and from then on
    // cacheInterstitial can ask for another.
    if (notice == Cached) {
        hasCachedInterstitial = true;
    } else if (notice == FailedToLoad || notice == Dismissed) {
        hasCachedInterstitial = false;
    }
}

void ChartboostAdapter::onVideoNotice(ChartboostKit::Notice notice) {
    switch (notice) {
    case Cached:
    case FailedToLoad:
        hasCachedRewardedVideo = notice == Cached;
        break;
    case Completed:
        // Clearing the flag here lets the request made on a later Closed or Dismissed pass the
        // check in cacheRewardedVideo.
        hasCachedRewardedVideo = false;
        onVideoCompleted();
        break;
    case Closed:
    case Dismissed:
        cacheRewardedVideo();
        onVideoClosed();
        break;
    }
}

} // namespace zorvane
