/*
 * Plays the shop's timed offer: the sale at half price, the discounts for videos, the messages
 * when nothing can be sold, and the developer's check mark. Each test starts from SetUp, which
 * leaves the game in the shop with the offered product fixed, and then opens the window with open.
 */
#include "platform/settings.hpp"
#include "rewards/offer_window.hpp"
#include "state/shared_interface.hpp"
#include "support/game_test.hpp"

namespace zorvane {
namespace {

class Offer : public GameTest {
protected:
    // Goes to the shop, where Wendal, at 1500 coins, is then on offer.
    void SetUp() override {
        boot({.game = {.os = "iPhone"}});
        run("grant stars 11 \n tap shopBtn \n until screen == 2 \n wait 120");
        // Fixes the product before the window opens, so that the prices in the tests follow from
        // 1500.
        SharedInterface::targetOffer = "Wendal";
    }

    void open() { run("tap infoBtn.infoBtn \n wait 2"); }
    // Grants the difference, which may be negative: from 2000 coins, setCoins(749) grants -1251.
    void setCoins(int coins) { game->grantCoins(coins - static_cast<int>(game->number("credits"))); }
    bool ownsWendal() const { return Main::shopManager->findProduct("Wendal").hasAcquired; }

    void tapCheckMark(int times) {
        for (int tap = 0; tap < times; ++tap) {
            game->tap("checkMark");
        }
    }
};

TEST_F(Offer, SellsAtHalfPriceOnceAndIsRenewedWhenItsTimeIsUp) {
    // One coin short of half of 1500.
    setCoins(749);
    open();
    run(R"(expect text:window.label == Wendal
           tap btnBuy
           expect popup == Not enough!
           wait 40
           tap btnOk)");
    EXPECT_FALSE(ownsWendal());

    setCoins(750);
    // Moves the clock close to the end of the offer, so that the countdown reaches its last second
    // while the window is open.
    run("clock 7190");
    open();
    // Keeps the place and not the button, so the second tap lands on the same spot whatever the
    // purchase has changed there. It must not buy again.
    const Point button = the<OfferWindow>().window.child("btnBuy").localToGlobal({});
    game->tap(button);
    game->tap(button);
    EXPECT_TRUE(ownsWendal());
    run(R"(expect credits == 0
           until text:window.label == You have unlocked this item!\nTime to next offer: 00:00:01
           wait 60
           expect targetOffer != Wendal
           expect text:btnVideo.amount == x 3
           tap cancelBtn)");
    EXPECT_TRUE(all<OfferWindow>().empty());
}

TEST_F(Offer, GetsCheaperWithEachVideoWatchedToItsEndAndTheThirdGrantsIt) {
    open();
    // The price is 1500 divided by 2, then 3, then 4: 750, 500 and 375. The video closed early
    // leaves it at 750, and the third full one gives the item without touching the 2000 coins.
    run(R"(wait 300
           tap btnVideo
           wait 30
           tap adVideo.btnClose
           wait 300
           expect text:btnBuy.value == 750
           tap btnVideo
           until text:btnBuy.value == 500
           wait 300
           tap btnVideo
           until text:btnBuy.value == 375
           wait 300
           tap btnVideo
           until videosLeft == 0
           expect credits == 2000)");
    EXPECT_TRUE(ownsWendal());
}

TEST_F(Offer, ApologisesWhenOfflineOrSoldOutAndStillCloses) {
    Settings::current().timeServiceUrl = "http://127.0.0.1:1";
    open();
    run(R"(until text:window.label == Can't connect to server!\nTry again later!
           tap cancelBtn
           grant all
           clock 7300)");
    Settings::current().timeServiceUrl = "";
    open();
    run(R"(expect text:window.label == There are no offers available\nat this time!
           tap cancelBtn)");
    EXPECT_TRUE(all<OfferWindow>().empty());
}

TEST_F(Offer, TheCheckMarkPaysOnlyADeveloper) {
    open();
    run("tap btnBuy");
    const std::string stars = game->value("stars");
    tapCheckMark(200);
    // 1250 is what the purchase for 750 leaves of 2000, so the 200 taps paid nothing.
    run("expect credits == 1250 \n expect stars == " + stars);

    Settings::current().developerIds = {Memory::getText("playerID")};
    tapCheckMark(50);
    // For a developer, 50 taps add 100000 coins, which is 2000 a tap.
    run("expect credits == 101250");
}

} // namespace
} // namespace zorvane
