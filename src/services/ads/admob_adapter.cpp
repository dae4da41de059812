/*
 * Passes banner and interstitial calls on to the AdMob kit, using flags to drop those that would
 * change nothing. An interstitial counts as cached only once the kit's notice arrives, and showing
 * it clears the flag so that the next one can load.
 */
#include "services/ads/admob_adapter.hpp"

#include "platform/settings.hpp"

namespace zorvane {

AdmobAdapter::AdmobAdapter(Ref<AdmobKit> kit, const std::string& bannerID, const std::string& interstitialID)
    : admob(std::move(kit)), extra{Settings::current().admobTestDeviceId} {
    admob->setKeys(bannerID, interstitialID);
    admob->onBannerReceived = {this, &AdmobAdapter::onBannerReceived};
    admob->onInterstitialReceived = {this, &AdmobAdapter::onInterstitialReceived};
}

void AdmobAdapter::cacheInterstitial() {
    if (!hasCachedInterstitial) {
        // The flag is not set here, so calls made before the notice arrives ask the kit again.
        admob->cacheInterstitial(extra);
    }
}

void AdmobAdapter::showInterstitial() {
    if (hasCachedInterstitial) {
        admob->showInterstitial();
        hasCachedInterstitial = false;
    }
}

void AdmobAdapter::cacheBanner() {
    if (!hasCachedBanner) {
        admob->showSmartBanner(extra);
    }
}

void AdmobAdapter::showBanner() {
    if (!isShowingBanner) {
        admob->showSmartBanner(extra);
        isShowingBanner = true;
    }
}

void AdmobAdapter::hideBanner() {
    if (isShowingBanner) {
        admob->hideBanner();
        isShowingBanner = false;
    }
}

} // namespace zorvane
