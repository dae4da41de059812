/*
 * Shares interstitials and rewarded videos out among five adapter slots, any of which may be
 * empty. The choice rests on the cached flags that the adapters keep: interstitials favour the
 * network shown least, videos a random one, with turns in which ChartBoost goes first.
 * `interstitialHandler` sits on top and spaces interstitials out by counting calls. Banners belong
 * to AdMob alone, and the list of more apps to ChartBoost.
 */
#include "services/ads/ad_manager.hpp"

#include "platform/log.hpp"
#include "platform/random.hpp"
#include "toolkit/dyn_sound.hpp"

#include <algorithm>

namespace zorvane {

AdManager::AdManager(int gap, Callback<> videoRewardedFunc, Callback<> videoClosedFunc)
    : videoRewardedFunc(std::move(videoRewardedFunc)), videoClosedFunc(std::move(videoClosedFunc)), gap(gap) {
}

// The names follow the order of `Network`; an index outside it gives an empty string.
std::string AdManager::getNetworkName(int index) {
    constexpr std::array NAMES{"AdMob", "ChartBoost", "AppLovin", "Vungle", "AdColony"};
    return index >= 0 && index < NETWORK_COUNT ? NAMES[index] : "";
}

void AdManager::addNetwork(Network slot, const Ids& ids) {
    if (!networks[slot]) {
        networks[slot] = createAdapter(slot, ids);
    }
}

Ref<Adapter> AdManager::createAdapter(Network, const Ids&) {
    return make<Adapter>();
}

void AdManager::cacheInterstitial() {
    for (const Ref<Adapter>& network : networks) {
        if (network && network->hasInterstitial && !network->hasCachedInterstitial) {
            network->cacheInterstitial();
        }
    }
}

void AdManager::showInterstitial() {
    if (times % 2 == 0 && hasInterstitialReady(CHARTBOOST)) {
        ++times;
        showInterstitialOf(CHARTBOOST);
        return;
    }
    int leastShown = -1;
    for (int slot = 0; slot < NETWORK_COUNT; ++slot) {
        // The strict comparison leaves ties to the lower slot: counts of 2, 1 and 1 pick slot 1.
        if (hasInterstitialReady(slot) && (leastShown < 0 || showTime[slot] < showTime[leastShown])) {
            leastShown = slot;
        }
    }
    if (leastShown < 0) {
        // Nothing is shown this time; the request is for a later call.
        cacheInterstitial();
    } else {
        showInterstitialOf(leastShown);
    }
}

bool AdManager::hasInterstitialReady(int slot) const {
    return networks[slot] && networks[slot]->hasCachedInterstitial;
}

void AdManager::showInterstitialOf(int slot) {
    Log::trace("[ADS] INTERSTITIAL FROM " + getNetworkName(slot));
    ++showTime[slot];
    networks[slot]->showInterstitial();
}

// With a gap of 4 the counter starts at 1, so the first interstitial is due on the third call and
// later ones on every fourth. Loading starts halfway, at 2, to give the networks time. True means
// that the turn came, even if no ad was ready.
bool AdManager::interstitialHandler(bool force) {
    counter = force ? gap : counter + 1;
    if (counter == gap) {
        showInterstitial();
        counter = 0;
        return true;
    }
    if (counter * 2 == gap) {
        cacheInterstitial();
    }
    showBanner();
    return false;
}

// Stops at the first ready slot, so the slots after it are not asked to cache. An adapter whose
// kit answers at once can count in the same call; one that waits for a notice counts in a later
// one.
bool AdManager::checkRewardedVideo(bool cacheToo) {
    for (int slot = 0; slot < NETWORK_COUNT; ++slot) {
        if (cacheToo) {
            cacheSpecificVideoOnly(static_cast<Network>(slot));
        }
        if (networks[slot] && networks[slot]->hasCachedRewardedVideo) {
            return true;
        }
    }
    return false;
}

void AdManager::showRewardedVideo() {
    std::vector<int> ready;
    for (int slot = 0; slot < NETWORK_COUNT; ++slot) {
        if (networks[slot] && networks[slot]->hasRewardedVideo && networks[slot]->hasCachedRewardedVideo) {
            ready.push_back(slot);
        }
    }
    // Raised even when nothing is ready. It starts at 1, so the first call makes it 2 and
    // ChartBoost gets the first turn if it has a video.
    ++videoTimes;
    if (ready.empty()) {
        return;
    }
    const bool isFirstChoice = videoTimes % 2 == 0 && std::ranges::count(ready, CHARTBOOST) > 0;
    // Relies on `Random::next()` staying below 1: with three ready, 0.5 gives index 1.
    const int slot = isFirstChoice ? CHARTBOOST : ready[static_cast<int>(Random::next() * ready.size())];
    Log::trace("[ADS] VIDEO FROM " + getNetworkName(slot));
    networks[slot]->showRewardedVideo();
    DynSound::stopAllSounds();
}

void AdManager::cacheSpecificVideoOnly(Network slot) {
    const Ref<Adapter>& network = networks[slot];
    if (network && network->hasRewardedVideo && !network->hasCachedRewardedVideo) {
        network->cacheRewardedVideo();
    }
}

// `mustShowBanner` holds back showing only; hiding works regardless.
void AdManager::showBanner() {
    if (mustShowBanner && networks[ADMOB]) {
        networks[ADMOB]->showBanner();
    }
}

void AdManager::hideBanner() {
    if (networks[ADMOB]) {
        networks[ADMOB]->hideBanner();
    }
}

void AdManager::cacheMoreApps() {
    if (networks[CHARTBOOST]) {
        networks[CHARTBOOST]->cacheMoreApps();
    }
}

void AdManager::showMoreApps() {
    if (networks[CHARTBOOST]) {
        networks[CHARTBOOST]->showMoreApps();
    }
}

} // namespace zorvane
