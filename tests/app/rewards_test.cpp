// What gifts, stars and videos pay, and when advertising comes.
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "services/ads/ad_manager.hpp"
#include "shell/top_bar.hpp"
#include "state/shared_interface.hpp"
#include "support/child_process.hpp"
#include "support/game_test.hpp"
#include "toolkit/in_game_score.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <set>

namespace zorvane {
namespace {

using Rewards = GameTest;

// The search result is dereferenced unchecked, so the id must be in the table. The reference
// points into the live table, so a later read through it sees a star unlocked meanwhile.
const Award& award(int id) {
    return *std::ranges::find(SharedInterface::awards, id, &Award::id);
}

auto noticesOf(int type) {
    return std::ranges::count(SharedInterface::notifications, type, &Notice::type);
}

// Always has something to show, and leaves the ending of a video to the test.
struct EagerNetwork : Adapter {
    // All three flags are set once and nothing in this adapter clears them. The show methods
    // report nothing back, so a test calls onVideoClosed() and onVideoRewarded() itself, in the
    // order it needs.
    EagerNetwork() { hasRewardedVideo = hasCachedRewardedVideo = hasCachedInterstitial = true; }
    void cacheRewardedVideo() override {}
    void showRewardedVideo() override {}
    void showInterstitial() override { ++interstitials; }

    int interstitials = 0;
};

// Replaces whatever networks were there, so this one alone is asked. The list holds the network
// once the local pointer is gone, and the returned reference depends on that.
EagerNetwork& installNetwork(AdManager& ads) {
    const auto network = make<EagerNetwork>();
    ads.networks = {network};
    return *network;
}

TEST_F(Rewards, GiftsPayAHundredToThreeHundred) {
    boot();
    std::set<int> amounts;
    // Were the five amounts equally likely, 200 gifts would miss a given one with a chance of
    // 0.8^200, about 4 in 10^20.
    for (int gift = 0; gift < 200; ++gift) {
        app().pushNotification(NOTIFICATION_GIFT, "Gift", "");
        amounts.insert(app().generateGift());
        // The set is sorted, so its last element is the largest gift so far. Stars stay once
        // earned: after 250 and then 100 the largest is still 250, and ACH_LUCKY must still be
        // unlocked.
        ASSERT_EQ(award(ACH_LUCKY).unlocked, *amounts.rbegin() >= 250);
        ASSERT_EQ(award(ACH_SUPERLUCKY).unlocked, *amounts.rbegin() == 300);
    }
    EXPECT_THAT(amounts, testing::ElementsAre(100, 150, 200, 250, 300));
    // A gift must take its notice away, or 200 of them would be left here.
    EXPECT_EQ(std::ranges::count(SharedInterface::notifications, "Gift", &Notice::title), 0);
}

TEST_F(Rewards, TheFifthStarBringsAnotherAndEachPaysOnce) {
    boot();
    for (const int id : {ACH_TORVIN, ACH_WENDAL, ACH_BRISCO, ACH_JORUND}) {
        EXPECT_TRUE(app().getAward(id));
        EXPECT_FALSE(app().getAward(id));
    }
    EXPECT_FALSE(award(ACH_5STARS).unlocked);
    app().getAward(ACH_TWEET);
    EXPECT_TRUE(award(ACH_5STARS).unlocked);
    // Five stars asked for and the one they brought make six notices; the four refused repeats
    // added none.
    EXPECT_EQ(noticesOf(NOTIFICATION_STAR), 6);

    const double before = game->number("credits");
    // The same title twice and then an unknown one: just the first call may pay the 299 and take
    // away a notice, which leaves five of the six.
    for (const std::string& title :
         {award(ACH_TWEET).title, award(ACH_TWEET).title, std::string("No such star")}) {
        app().claimAward(title);
    }
    EXPECT_EQ(game->number("credits"), before + 299);
    EXPECT_EQ(noticesOf(NOTIFICATION_STAR), 5);
}

TEST_F(Rewards, EveryOutfitCanBeWorn) {
    boot().grantAll();
    const auto labelOf = [](int category, int index) {
        return Main::shopManager->categories[category].productVector[index].label;
    };
    // Each row holds a star and the items that earn it, in the order they are put on. Song labels
    // are read from the shop, so a renamed song does not break the row.
    const std::pair<int, std::vector<std::string>> outfits[] = {
        {ACH_SECRET_3, {labelOf(SONGS, 2), "Vosker Shirt"}},
        {ACH_PIKACHU, {"Pikachu Costume", "Pikachu Hat"}},
        {ACH_MARIO, {"Red and Blue Overalls", "Red Hat"}},
        {ACH_MOON_SONG, {labelOf(SONGS, 32), labelOf(SONGS, 32) + " "}},
        {ACH_VEXTRON, {"Jorund", "Vextron Costume", "Vextron Mask"}},
        {ACH_DR_PLINDO, {"Brisco", "Dr. Plindo Costume", "Dr. Plindo Mask"}},
        {ACH_KRAKKO, {"Torvin", "Krakko Costume", "Krakko Bandana"}},
        {ACH_TUMBREL, {"Wendal", "Tumbrel Costume", "Tumbrel Beanie"}}};
    for (const auto& [id, items] : outfits) {
        for (const std::string& item : items) {
            // Checked before every item, so a three-piece outfit is seen locked with none, one and
            // two pieces on, and unlocked after the third.
            EXPECT_FALSE(award(id).unlocked) << item;
            Main::shopManager->selectProduct(item);
            app().handleItemSelection(HATS);
        }
        EXPECT_TRUE(award(id).unlocked) << items.back();
    }
}

TEST_F(Rewards, TheCoinCounterEndsOnTheBalance) {
    boot();
    const InGameScore& counter = app().topBar->child<InGameScore>("coinsTxt");
    app().getCoins(5000);
    game->wait(2);
    // Leaves a balance one above what the counter shows at this moment. With 7000 credits and 6400
    // shown, 599 are removed and 6401 remain, so a counter still heading for 7000 would overshoot.
    Main::shopManager->removeCredits(Main::shopManager->credits - counter.score - 1);
    app().topBar->onExchangeCoins();
    game->wait(30);
    EXPECT_EQ(counter.score, game->number("credits"));
}

// A game saved with no coins left earns "Empty Pockets" at the next start, once the loading screen has gone
// and the counter counts the balance.
TEST_F(Rewards, PocketsSavedEmptyEarnTheirStarAsTheGameStarts) {
    const TemporaryFolder folder;
    const std::string program = Device::current().applicationDirectory / "zorvane-drive";
    ChildProcess firstStart({program, "--data-dir", folder.path(), "-"}, "wait 1\n");
    ASSERT_EQ(firstStart.exitStatus(), 0) << firstStart.errors();
    // Both copies are emptied, so neither still holds the old balance.
    for (const char* name : {"ShopInfoDataSecret.json", "ShopInfoDataSecretmirror.json"}) {
        nlohmann::json save = nlohmann::json::parse(Files::read(folder.path() / name).value());
        save["credits"] = 0;
        ASSERT_TRUE(Files::replace(folder.path() / name, save.dump()));
    }
    // The game is started here without finishLoading(), so that the first check falls while the
    // loading screen is still up.
    game.emplace(DriveOptions{.game = {.dataDirectory = folder.path()}});
    game->wait(30);
    EXPECT_FALSE(award(ACH_BROKE).unlocked) << "not behind the loading screen";
    game->finishLoading();
    EXPECT_TRUE(award(ACH_BROKE).unlocked);
    EXPECT_EQ(noticesOf(NOTIFICATION_STAR), 1);
    EXPECT_EQ(app().topBar->child<InGameScore>("coinsTxt").score, 0);
}

TEST_F(Rewards, OffersComeAtTheFifthAndEveryTwentiethStepWithInterstitialsBetween) {
    boot();
    const EagerNetwork& network = installNetwork(*app().ads);
    std::vector<int> offers;
    int lastBreak = 0;
    for (int step = 1; step <= 60; ++step) {
        // Too little between the first offer and the twentieth step.
        app().getCoins(step <= 20 ? 3 : 30);
        // Read before the trigger, so that a rise afterwards means this very step showed an
        // interstitial.
        const int shown = network.interstitials;
        app().onAdTriggered();
        game->wait(10);
        if (game->value("popup") == "Free coins!") {
            // An offer counts as a break too, so the distance to the next interstitial is measured
            // from it.
            offers.push_back(lastBreak = step);
            run("wait 30 \n tap btnNo");
        } else if (network.interstitials > shown) {
            // exchange() hands back the previous break while storing this one: after the offer at
            // step 5, an interstitial at step 13 gives 8.
            EXPECT_THAT(step - std::exchange(lastBreak, step), testing::AnyOf(7, 8, 9));
        }
    }
    // Step 20 is missing because steps 6 to 20 bring in 15 times 3, or 45 coins, while steps 21 to
    // 40 bring 600.
    EXPECT_THAT(offers, testing::ElementsAre(5, 40, 60));
    // Even at the widest spacing of 9 there are five: steps 14, 23 and 32 after the first offer,
    // then 49 and 58 after the one at 40.
    EXPECT_GE(network.interstitials, 5);
}

TEST_F(Rewards, AVideoPaysOnceAndOnlyAfterAYes) {
    boot();
    installNetwork(*app().ads);
    // Accepts the open dialog, reports the close ahead of the reward and the reward twice, and
    // returns what the credits rose by. A second payment would show in that difference.
    const auto watch = [&] {
        const double before = game->number("credits");
        run("wait 40 \n tap btnYes");
        app().onVideoClosed(); // some networks close first
        app().onVideoRewarded();
        app().onVideoRewarded();
        run("expect popup == YAY! \n wait 40 \n tap btnOk \n expect popup ==");
        return game->number("credits") - before;
    };
    // A reward that no dialog led to must not count as a watched video.
    app().onVideoRewarded();
    run("expect videosWatched == 0");

    app().topBar->videosLeft = 1;
    app().updateVideoTrigger();
    app().showVideoDialog(Main::VIDEO_TYPE_OFFER);
    EXPECT_EQ(watch(), 450);

    // A video closed early has no say in what the next one pays.
    app().showVideoDialog(Main::VIDEO_TYPE_OFFER);
    run("wait 40 \n tap btnYes");
    app().onVideoClosed();
    run("tap freeCoinsBtn");
    // The abandoned video was an offer, worth 450 above. Had it left its type behind, this one
    // would not pay 250.
    EXPECT_EQ(watch(), 250);
    // Two videos were rewarded; the one closed early is not counted.
    run("tap freeCoinsBtn \n expect popup == \n expect videosWatched == 2");
}

} // namespace
} // namespace zorvane
