// AdMob: banners and interstitials.
#pragma once

#include "services/ads/ad_kits.hpp"
#include "services/ads/adapter.hpp"

namespace zorvane {

// `hasRewardedVideo` stays false as inherited, so the manager never asks this adapter for a video.
class AdmobAdapter : public Adapter {
public:
    AdmobAdapter(Ref<AdmobKit> kit, const std::string& bannerID, const std::string& interstitialID);

    void cacheInterstitial() override;
    void showInterstitial() override;
    void cacheBanner() override;
    void showBanner() override;
    void hideBanner() override;

private:
    void onBannerReceived() { hasCachedBanner = true; }
    void onInterstitialReceived() { hasCachedInterstitial = true; }

    Ref<AdmobKit> admob;
    // Filled from the settings at construction; a later change there does not reach it.
    AdmobKit::Extras extra;
};

} // namespace zorvane
