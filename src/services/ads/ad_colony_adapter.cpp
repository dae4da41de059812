/*
 * Turns the status texts of the AdColony kit into the cached flag and the two video callbacks. The
 * flag is set by asking the kit or by an availability status, and cleared on showing. On an
 * unsupported device the kit is dropped and the calls do nothing.
 */
#include "services/ads/ad_colony_adapter.hpp"

namespace zorvane {

namespace {

constexpr const char* APP_VERSION = "1.0";

bool mentions(const std::string& code, const char* word) {
    return code.find(word) != std::string::npos;
}

// Whether the second part of a code such as "V4VCReward|true|coins|1" is "true".
bool affirms(const std::string& code) {
    // The added bar lets the second part also be the last: "AdAvailabilityChange|true" becomes
    // "|true|", while "|trueish" still fails.
    const std::size_t bar = code.find('|');
    return bar != std::string::npos && (code.substr(bar) + '|').starts_with("|true|");
}

} // namespace

AdColonyAdapter::AdColonyAdapter(Ref<AdColonyKit> kit, const std::string& appID, const std::string& videoZone,
                                 const std::string& v4vcZone, Callback<> onVideoCompleted,
                                 Callback<> onVideoClosed)
    : VideoAdapter(std::move(onVideoCompleted), std::move(onVideoClosed)) {
    hasInterstitial = false;
    hasRewardedVideo = true;
    if (kit->isSupported()) {
        adcolonyManager = std::move(kit);
        adcolonyManager->configure(APP_VERSION, appID, videoZone, v4vcZone);
        adcolonyManager->onStatus = {this, &AdColonyAdapter::onStatus};
    }
}

void AdColonyAdapter::cacheRewardedVideo() {
    if (adcolonyManager && !hasCachedRewardedVideo) {
        hasCachedRewardedVideo = adcolonyManager->isV4VCAvailable();
    }
}

void AdColonyAdapter::showRewardedVideo() {
    // No null check is needed: this class sets the flag only where it has a manager.
    if (hasCachedRewardedVideo) {
        adcolonyManager->showV4VC(false);
        hasCachedRewardedVideo = false;
    }
}

// Statuses of other levels are ignored. A reward that is not affirmed counts as a close, so the
// caller still hears that the video is over.
void AdColonyAdapter::onStatus(const std::string& level, const std::string& code) {
    if (level != "AdColony") {
        return;
    }
    if (mentions(code, "AdFinished")) {
        onVideoClosed();
    } else if (mentions(code, "V4VCReward")) {
        (affirms(code) ? onVideoCompleted : onVideoClosed)();
    } else if (mentions(code, "AdAvailabilityChange")) {
        hasCachedRewardedVideo = affirms(code);
    }
}

} // namespace zorvane
