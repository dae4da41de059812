// AppLovin: interstitials. It can play rewarded videos too, but does not offer them to the manager.
#pragma once

#include "services/ads/ad_kits.hpp"
#include "services/ads/video_adapter.hpp"

namespace zorvane {

class ApplovinAdapter : public VideoAdapter {
public:
    ApplovinAdapter(Ref<ApplovinKit> kit, Callback<> onVideoCompleted, Callback<> onVideoClosed);

    void cacheInterstitial() override;
    void showInterstitial() override;
    void cacheRewardedVideo() override;
    void showRewardedVideo() override;

private:
    void setCached(ApplovinKit::Ad ad, bool isCached);
    void onDisplay(ApplovinKit::Display display, ApplovinKit::Ad ad);
    void onReward(ApplovinKit::Reward reward);

    Ref<ApplovinKit> applovin;
};

} // namespace zorvane
