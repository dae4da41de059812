// Chartboost: interstitials, rewarded videos and the more-apps page. Only its notices change the flags.
#pragma once

#include "services/ads/ad_kits.hpp"
#include "services/ads/video_adapter.hpp"

namespace zorvane {

// Requests return no result, so callers learn whether an ad is ready from the inherited flags,
// which follow the notices.
class ChartboostAdapter : public VideoAdapter {
public:
    ChartboostAdapter(Ref<ChartboostKit> kit, const std::string& appID, const std::string& appSignature,
                      Callback<> onVideoCompleted, Callback<> onVideoClosed);

    void cacheInterstitial() override;
    void showInterstitial() override;
    void cacheRewardedVideo() override;
    void showRewardedVideo() override;
    void cacheMoreApps() override;
    void showMoreApps() override;

private:
    void onNotice(ChartboostKit::Ad ad, ChartboostKit::Notice notice);
    void onInterstitialNotice(ChartboostKit::Notice notice);
    // Completed and Closed are handled apart: the first runs the reward callback, the second
    // reports the end of the video and asks for the next one.
    void onVideoNotice(ChartboostKit::Notice notice);

    Ref<ChartboostKit> chartboost;
};

} // namespace zorvane
