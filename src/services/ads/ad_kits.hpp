// What passes between each network's adapter and that network's kit. Notices arrive as events of their own.
#pragma once

#include "runtime/callback.hpp"

#include <string>
#include <vector>

namespace zorvane {

// Load requests return nothing; `AdmobAdapter` marks an ad as cached only when its notice arrives.
class AdmobKit : public Object {
public:
    struct Extras {
        std::string testDeviceID;
    };

    // The adapter calls this first, before any request for an ad.
    virtual void setKeys(const std::string& bannerID, const std::string& interstitialID) = 0;
    virtual void cacheInterstitial(const Extras& extras) = 0;
    virtual void showInterstitial() = 0;
    // Of the full width, at the bottom centre.
    virtual void showSmartBanner(const Extras& extras) = 0;
    virtual void hideBanner() = 0;

    Callback<> onBannerReceived;
    Callback<> onInterstitialReceived;
};

// Notices for all three kinds of ad come through one callback. They name the kind but not the
// location, so a receiver cannot tell two locations apart.
class ChartboostKit : public Object {
public:
    enum class Ad { Interstitial, RewardedVideo, MoreApps };
    enum class Location { Default, GameOver, ItemStore };
    enum class Notice { Cached, FailedToLoad, Completed, Closed, Dismissed };

    virtual void init(const std::string& appID, const std::string& appSignature) = 0;
    virtual void cache(Ad ad, Location location) = 0;
    virtual void show(Ad ad, Location location) = 0;

    Callback<Ad, Notice> onNotice;
};

class ApplovinKit : public Object {
public:
    // `ApplovinAdapter::setCached` takes whatever is not an interstitial for a rewarded video, so
    // a third kind needs a change there.
    enum class Ad { Interstitial, RewardedVideo };
    // The adapter clears the ad's cached flag on each of these, not just on `Hidden`.
    enum class Display { Shown, Clicked, VideoEnded, Hidden };
    enum class Reward { Validated, Declined };

    virtual void init(const std::string& sdkKey) = 0;
    virtual void preload(Ad ad) = 0;
    virtual void showPreloaded(Ad ad) = 0;

    Callback<Ad, bool> onLoad; // with whether it succeeded
    // The ad comes second here but first in `onLoad`.
    Callback<Display, Ad> onDisplay;
    Callback<Reward> onReward;
};

class VungleKit : public Object {
public:
    // Separate bits, so both fit into the `orientations` argument: 1 | 2 is 3.
    enum Orientation { IOS_LANDSCAPE = 1, ANDROID_AUTOROTATE = 2 };

    // False when the kit cannot start.
    virtual bool create(const std::vector<std::string>& appIDs) = 0;
    virtual bool isAdAvailable() const = 0;
    virtual void playIncentivizedAd(const std::string& userName, bool showsCloseButton, int orientations) = 0;

    Callback<> onAdFinished;
    Callback<> onAdViewed;
};

class AdColonyKit : public Object {
public:
    // Asked before anything else; on false the adapter lets go of the kit without configuring it.
    virtual bool isSupported() const = 0;
    virtual void configure(const std::string& appVersion, const std::string& appID,
                           const std::string& videoZone, const std::string& v4vcZone) = 0;
    // Polled when a video is to be cached; later changes arrive through `onStatus`.
    virtual bool isV4VCAvailable() const = 0;
    virtual void showV4VC(bool showsPopUps) = 0;

    // The code's parts are split by bars, the event's name first.
    Callback<const std::string&, const std::string&> onStatus; // a level and a code
};

struct AdKits {
    Ref<AdmobKit> admob;
    Ref<ChartboostKit> chartboost;
    Ref<ApplovinKit> applovin;
    Ref<VungleKit> vungle;
    Ref<AdColonyKit> adColony;
};

} // namespace zorvane
