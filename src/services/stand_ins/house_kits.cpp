/*
 * Answers the calls of five advertising kits with the game's own cards and videos, and reports
 * back in each kit's own notices. Replies to load requests are posted to the queue of one shared
 * `House`, while the result of a video is sent when its window closes. As the kits share that
 * object, an advert shown by one moves the rotation on for the others.
 */
#include "services/stand_ins/house_kits.hpp"

#include "services/stand_ins/house_ads.hpp"
#include "services/stand_ins/notice_queue.hpp"

namespace zorvane {

namespace {

using Text = const std::string&;

// What the five share: one rotation of adverts and one queue of notices.
class House : public NoticeQueue {
public:
    void showCard(Callback<> onClosed) { make<AdCard>(advertsShown++, std::move(onClosed)); }
    void showVideo(Callback<bool> onEnded) { make<AdVideo>(advertsShown++, std::move(onEnded)); }

private:
    // Counts cards and videos together: after a card with turn 0, the next video gets turn 1,
    // whichever kit asks for it.
    int advertsShown = 0;
};

class HouseAdmob : public AdmobKit {
public:
    explicit HouseAdmob(Ref<House> house) : house(std::move(house)) {}

    void setKeys(Text, Text) override {}
    void cacheInterstitial(const Extras&) override { house->post(onInterstitialReceived); }
    // The empty callback means that this kit reports nothing when the card closes.
    void showInterstitial() override { house->showCard({}); }
    void showSmartBanner(const Extras&) override {}
    void hideBanner() override {}

private:
    Ref<House> house;
};

class HouseChartboost : public ChartboostKit {
public:
    explicit HouseChartboost(Ref<House> house) : house(std::move(house)) {}

    void init(Text, Text) override {}

    void cache(Ad ad, Location) override {
        // `MoreApps` is reported as failed because there is no such page to show; any other kind
        // counts as cached.
        house->post(
            {this, &HouseChartboost::send, ad, ad == Ad::MoreApps ? Notice::FailedToLoad : Notice::Cached});
    }

    void show(Ad ad, Location) override {
        if (ad == Ad::Interstitial) {
            house->showCard({this, &HouseChartboost::send, ad, Notice::Dismissed});
        } else if (ad == Ad::RewardedVideo) {
            house->showVideo({this, &HouseChartboost::onVideoEnded});
        }
    }

private:
    void send(Ad ad, Notice notice) { onNotice(ad, notice); }

    // Sends two notices for each video: the first tells whether it was watched to its end, and
    // `Dismissed` follows in both cases.
    void onVideoEnded(bool wasWatched) {
        send(Ad::RewardedVideo, wasWatched ? Notice::Completed : Notice::Closed);
        send(Ad::RewardedVideo, Notice::Dismissed);
    }

    Ref<House> house;
};

class HouseApplovin : public ApplovinKit {
public:
    explicit HouseApplovin(Ref<House> house) : house(std::move(house)) {}

    void init(Text) override {}
    void preload(Ad ad) override { house->post({this, &HouseApplovin::sendLoaded, ad}); }

    void showPreloaded(Ad ad) override {
        // Queued, not sent from inside the call. `Hidden` comes later, from the window's callback.
        house->post({this, &HouseApplovin::sendDisplay, Display::Shown, ad});
        if (ad == Ad::Interstitial) {
            house->showCard({this, &HouseApplovin::sendDisplay, Display::Hidden, ad});
        } else {
            house->showVideo({this, &HouseApplovin::onVideoEnded});
        }
    }

private:
    void sendLoaded(Ad ad) { onLoad(ad, true); }
    void sendDisplay(Display display, Ad ad) { onDisplay(display, ad); }

    void onVideoEnded(bool wasWatched) {
        // The reward result goes out before `Hidden`, so the listener knows the outcome by the
        // time the advert is reported gone.
        onReward(wasWatched ? Reward::Validated : Reward::Declined);
        onDisplay(Display::Hidden, Ad::RewardedVideo);
    }

    Ref<House> house;
};

class HouseVungle : public VungleKit {
public:
    explicit HouseVungle(Ref<House> house) : house(std::move(house)) {}

    bool create(const std::vector<std::string>&) override { return true; }
    bool isAdAvailable() const override { return true; }
    void playIncentivizedAd(Text, bool, int) override {
        house->showVideo({this, &HouseVungle::onVideoEnded});
    }

private:
    void onVideoEnded(bool wasWatched) {
        // Sent for every video, watched or not, and ahead of `onAdViewed`; on its own it does not
        // mean that a reward is due.
        onAdFinished();
        if (wasWatched) {
            onAdViewed();
        }
    }

    Ref<House> house;
};

class HouseAdColony : public AdColonyKit {
public:
    explicit HouseAdColony(Ref<House> house) : house(std::move(house)) {}

    bool isSupported() const override { return true; }
    // Takes no notice of the ids, but announces a video at once, through the queue.
    void configure(Text, Text, Text, Text) override { announceStock(); }
    bool isV4VCAvailable() const override { return true; }

    void showV4VC(bool) override {
        house->post({this, &HouseAdColony::send, "AdStarted"});
        house->showVideo({this, &HouseAdColony::onVideoEnded});
    }

private:
    // A code may carry a value after a bar, as in "V4VCReward|true"; the listener receives the
    // whole text.
    void send(Text code) { onStatus("AdColony", code); }
    void announceStock() { house->post({this, &HouseAdColony::send, "AdAvailabilityChange|true"}); }

    void onVideoEnded(bool wasWatched) {
        send(wasWatched ? "V4VCReward|true" : "V4VCReward|false");
        send("AdFinished");
        // Announced again after each video, because the stock never runs out.
        announceStock();
    }

    Ref<House> house;
};

} // namespace

AdKits makeHouseKits() {
    // One `House` for all five: with one each, every kit would start the rotation at 0 again. The
    // kits' references keep it alive after this function returns.
    const Ref<House> house = make<House>();
    return {make<HouseAdmob>(house), make<HouseChartboost>(house), make<HouseApplovin>(house),
            make<HouseVungle>(house), make<HouseAdColony>(house)};
}

} // namespace zorvane
