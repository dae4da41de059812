#include "rewards/bonus_screen.hpp"
#include "shell/top_bar.hpp"
#include "state/shared_interface.hpp"
#include "support/game_test.hpp"

#include <set>

namespace zorvane {
namespace {

class BonusWheel : public GameTest {
protected:
    void enter() {
        run("tap playBtn \n until screen == 9 \n wait 40 \n tap opt3 \n until screen == 10 \n wait 20");
    }

    void spin() {
        const int spins = SharedInterface::spinTimes;
        run("tap roullete \n tap roullete \n until spinTimes > " + std::to_string(spins) + " \n wait 40");
        EXPECT_EQ(SharedInterface::spinTimes, spins + 1);
    }

    // The picture nearest to the pointer, whatever the colliders say.
    Clip& pictureUnderPointer() const {
        const BonusScreen& screen = the<BonusScreen>();
        std::vector<Clip*> pictures;
        for (int slot = 1; slot <= BonusScreen::TOTAL_SLOTS; ++slot) {
            pictures.push_back(&screen.child("roullete.p" + std::to_string(slot) + ".item"));
        }
        return *std::ranges::min(pictures, {}, [](Clip* picture) { return picture->localToGlobal({}).y; });
    }
};

TEST_F(BonusWheel, HoldsThePlayerUntilItPaysAndThenOffersOneExtraSpin) {
    boot();
    game->perform([] { Main::shopManager->getProductForFree("Jorund"); });
    enter();
    EXPECT_FALSE(app().topBar->backBtn.visible);
    run(R"(tap settingsNotification
           tap roullete
           wait 30
           deactivate
           wait 300
           expect spinTimes == 0
           activate
           tap prizeNotification
           expect screen == 10)");
    EXPECT_TRUE(SharedInterface::lastBonusDate) << "the press uses the turn up";
    run(R"(until spinTimes == 1
           expect hasHairSpray == true
           expect text:infobox.label == YAY! YOU'VE GOT JORRY'S HAIRSPRAY!)");
    EXPECT_NEAR(the<BonusScreen>().child("roullete").rotation, 621.6, 1e-6);
    EXPECT_EQ(pictureUnderPointer().parent()->name, "p4");

    run(R"(wait 40
           tap backBtn
           expect popup == Extra Spin!
           wait 40
           tap btnYes
           wait 30
           tap adVideo.btnClose
           wait 300
           tap backBtn
           expect popup == Extra Spin!
           wait 40
           tap btnYes
           until videosWatched == 1
           wait 20)");
    EXPECT_FALSE(app().topBar->backBtn.visible);
    spin();
    run(R"(tap backBtn
           expect screen == 9
           wait 40
           tap opt3
           expect popup == Bonus)");
}

TEST_F(BonusWheel, PaysThePrizeThatIsUnderThePointer) {
    boot({.game = {.screenWidth = 1080, .screenHeight = 1920}});
    enter();
    std::set<int> kindsPaid;
    for (int turn = 0; turn < 80; ++turn) {
        const double coins = game->number("credits");
        const int gifts = app().topBar->giftNum;
        const int items = Main::shopManager->getTotalUnlockedOnAll();
        spin();
        const int kind = pictureUnderPointer().currentFrame();
        kindsPaid.insert(kind);
        using enum WheelPrize::Kind;
        EXPECT_EQ(game->number("credits") - coins, kind == COINS_1000  ? 1000
                                                   : kind == COINS_500 ? 500
                                                   : kind == COINS_3   ? 3
                                                                       : 0);
        EXPECT_EQ(app().topBar->giftNum - gifts, kind == GIFT_5 ? 5 : kind == GIFT_3 ? 3 : kind == GIFT_1);
        EXPECT_EQ(Main::shopManager->getTotalUnlockedOnAll() - items, kind == PRODUCT);
        EXPECT_EQ(the<BonusScreen>().child("infobox.item").currentFrame(), kind);
        game->perform([&] { the<BonusScreen>().rebuildScreen(); });
    }
    EXPECT_GE(kindsPaid.size(), 8U);
    EXPECT_TRUE(SharedInterface::hasRoulleteStar);
}

TEST_F(BonusWheel, AVideoForCoinsPaysCoinsThoughTheWheelStopsMeanwhile) {
    boot();
    game->perform([] { Main::shopManager->getProductForFree("Jorund"); }); // a short spin, for no coins
    enter();
    app().topBar->videosLeft = 1;
    app().updateVideoTrigger();
    run(R"(tap roullete
           tap freeCoinsBtn
           wait 40
           tap btnYes
           until videosWatched == 1
           expect spinTimes == 1
           expect credits == 2250)");
}

TEST_F(BonusWheel, AnExtraSpinLeftFromAnEarlierVisitIsNotOfferedBeforeTheSpin) {
    boot();
    app().hasExtraSpinBonus = true;
    enter();
    run("wait 300 \n tap settingsNotification \n expect popup == \n expect screen == 10");
}

} // namespace
} // namespace zorvane
