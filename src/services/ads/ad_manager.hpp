// Decides which advertising network shows the next interstitial or rewarded video.
#pragma once

#include "runtime/callback.hpp"
#include "services/ads/adapter.hpp"

#include <array>
#include <string>
#include <vector>

namespace zorvane {

// This base form fills its slots with mocks; `DeviceAdManager` fills them with the networks.
class AdManager : public Object {
public:
    enum Network : int { ADMOB, CHARTBOOST, APPLOVIN, VUNGLE, ADCOLONY };
    static constexpr int NETWORK_COUNT = 5;
    using Ids = std::vector<std::string>;

    // `videoClosedFunc` may come without, before or after `videoRewardedFunc`, and more than once a video.
    explicit AdManager(int gap = 4, Callback<> videoRewardedFunc = {}, Callback<> videoClosedFunc = {});

    static std::string getNetworkName(int index);
    // A filled slot keeps its adapter.
    void addNetwork(Network slot, const Ids& ids = {});

    void cacheInterstitial();
    void showInterstitial();
    // A pacing of its own: shows an interstitial on every `gap`th call, and then answers true.
    bool interstitialHandler(bool force = false);

    // Whether a video is ready.
    bool checkRewardedVideo(bool cacheToo = true);
    void showRewardedVideo();
    void cacheSpecificVideoOnly(Network slot = CHARTBOOST);

    void showBanner();
    void hideBanner();
    void cacheMoreApps();
    void showMoreApps();

    std::array<Ref<Adapter>, NETWORK_COUNT> networks;
    std::array<int, NETWORK_COUNT> showTime{}; // interstitials shown
    bool mustShowBanner = false;

protected:
    virtual Ref<Adapter> createAdapter(Network slot, const Ids& ids);

    Callback<> videoRewardedFunc;
    Callback<> videoClosedFunc;

private:
    bool hasInterstitialReady(int slot) const;
    void showInterstitialOf(int slot);

    int gap;
    int counter = 1;
    int times = 0; // interstitials given to the first choice
    int videoTimes = 1;
};

} // namespace zorvane
