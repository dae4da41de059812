/*
 * Checks in which order an AdManager picks its networks and which kit messages an AdColonyAdapter
 * pays for. The manager tests fill the network slots, show ads repeatedly and collect slot numbers
 * in a string. The adapter test feeds status messages to a house kit and notes which of two
 * callbacks, paid or closed, answers.
 */
#include "services/ads/ad_colony_adapter.hpp"
#include "services/ads/ad_manager.hpp"
#include "services/stand_ins/house_kits.hpp"

#include <gtest/gtest.h>

#include <set>

namespace zorvane {
namespace {

using enum AdManager::Network;

// Always has a video, and writes its slot's number whenever it shows one.
class VideoNetwork : public Adapter {
public:
    // Caching succeeds at once and showing leaves the cached flag set, so one load lasts for a
    // whole test. The string is held by reference and must outlive the network.
    VideoNetwork(int slot, std::string& shown) : slot(slot), shown(shown) { hasRewardedVideo = true; }

    void cacheRewardedVideo() override { hasCachedRewardedVideo = true; }
    void showRewardedVideo() override { shown += std::to_string(slot); }

private:
    int slot;
    std::string& shown;
};

TEST(AdManager, TheFirstChoiceGoesFirstAndThenTheLeastShown) {
    AdManager ads;
    for (const AdManager::Network slot : {ADMOB, CHARTBOOST, APPLOVIN}) {
        ads.addNetwork(slot);
    }
    ads.showInterstitial(); // nothing is loaded, so this only loads
    std::string shown;
    for (int round = 0; round < 6; ++round) {
        ads.showInterstitial();
        for (const AdManager::Network slot : {ADMOB, CHARTBOOST, APPLOVIN}) {
            // Showing an interstitial uses up its network's copy, so the slot left without one is
            // the slot that was shown. The reload at the end of the round is needed, or the next
            // round would list this slot again.
            shown += ads.networks[slot]->hasCachedInterstitial ? "" : std::to_string(slot);
        }
        ads.cacheInterstitial();
    }
    // Slot 1 is the first choice and opens. Slots 0 and 2 follow because they have not been shown
    // yet, and once all stand at one show the order is 0, 1, 2.
    EXPECT_EQ(shown, "102012");
}

TEST(AdManager, LoadsNoMoreVideosThanItNeedsAndGivesEveryOtherToTheFirstChoice) {
    AdManager ads;
    std::string shown;
    for (const AdManager::Network slot : {CHARTBOOST, ADCOLONY}) {
        ads.networks[slot] = make<VideoNetwork>(slot, shown);
    }
    EXPECT_FALSE(ads.checkRewardedVideo(false));
    ads.showRewardedVideo(); // shows nothing, but takes the first choice's turn
    EXPECT_TRUE(ads.checkRewardedVideo());
    // One loaded video is enough to answer yes, so the second network has not been asked to load.
    EXPECT_FALSE(ads.networks[ADCOLONY]->hasCachedRewardedVideo);

    ads.cacheSpecificVideoOnly(ADCOLONY);
    std::set<std::string> pairs;
    for (int pair = 0; pair < 30; ++pair) {
        ads.showRewardedVideo();
        // The first choice's turn was taken above, so each pair starts with the open turn, which
        // may go to either network, and ends with the first choice, slot 1. That leaves 11 and 41,
        // and thirty pairs give both a fair chance to turn up.
        ads.showRewardedVideo();
        pairs.insert(std::exchange(shown, ""));
    }
    EXPECT_EQ(pairs, (std::set<std::string>{"11", "41"}));
}

TEST(AdColonyAdapter, PaysOnlyForARewardThatSaysTrue) {
    const Ref<AdColonyKit> kit = makeHouseKits().adColony;
    std::string heard;
    AdColonyAdapter adapter(
        kit, "app", "zone", "zone", [&] { heard += "paid"; }, [&] { heard += "closed"; });
    // Payment needs V4VCReward with exactly "true" as the first field after it. A "true" in a
    // later field, a longer word or another message does not count, and AdStarted calls neither
    // callback.
    const std::pair<const char*, const char*> cases[]{
        {"AdStarted", ""},        {"V4VCReward|true|coins|1", "paid"}, {"V4VCReward|false|true", "closed"},
        {"V4VCReward", "closed"}, {"V4VCReward|trueish", "closed"},    {"AdFinished|true", "closed"},
    };
    for (const auto& [code, outcome] : cases) {
        // The same code under another sender's name must do nothing; if it were heard, the outcome
        // would appear twice.
        kit->onStatus("Other", code);
        kit->onStatus("AdColony", code);
        EXPECT_EQ(std::exchange(heard, ""), outcome) << code;
    }
    adapter.cacheRewardedVideo();
    EXPECT_TRUE(adapter.hasCachedRewardedVideo);
    kit->onStatus("AdColony", "AdAvailabilityChange|false");
    EXPECT_FALSE(adapter.hasCachedRewardedVideo);
}

} // namespace
} // namespace zorvane
