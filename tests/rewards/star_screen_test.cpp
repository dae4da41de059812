/*
 * Opens the list of awards and checks what a row pays, how the list is ordered and whether its
 * texts can be read. The first test claims one award and follows the top row through the orders;
 * the second drags to the end, collects the texts as rows appear, and compares them with
 * SharedInterface::awards.
 */
#include "rewards/star_screen.hpp"
#include "shop/shop_fixture.hpp"

namespace zorvane {
namespace {

class Stars : public ShopFixture {
protected:
    // The frames of a row's button.
    enum { LOCKED = 1, TO_CLAIM, CLAIMED };

    void openStars() {
        game->wait(SETTLE_TICKS);
        tapAndSettle("prizeNotification");
    }

    int stateOfTopRow() const { return findVisible<Clip>("item0.button")->currentFrame(); }
};

TEST_F(Stars, AStarPaysOnceAndTheListTakesItsThreeOrdersInTurn) {
    boot().grantStars(2);
    openStars();
    const double coins = game->number("credits");
    const std::string title = game->value("text:item0.title");
    // The same button is tapped twice. The first tap pays 299, and the second must change neither
    // the coins nor the row.
    for (const char* button : {"item0.button", "item0.button"}) {
        tapAndSettle(button);
        EXPECT_EQ(game->number("credits"), coins + 299);
        EXPECT_EQ(stateOfTopRow(), CLAIMED);
        EXPECT_EQ(game->value("text:item0.title"), title);
    }
    EXPECT_TRUE(hasStar(ACH_CLAIMED));

    // starBtn brings claimed rows to the top, then locked ones, and at the third press those still
    // to claim. Tapping the top row in the first two orders must pay nothing.
    for (const int state : {CLAIMED, LOCKED}) {
        tapAndSettle("starBtn");
        EXPECT_EQ(stateOfTopRow(), state);
        tapAndSettle("item0.button");
    }
    EXPECT_EQ(game->number("credits"), coins + 299);
    tapAndSettle("starBtn");
    EXPECT_EQ(stateOfTopRow(), TO_CLAIM);
}

TEST_F(Stars, ScrollingToTheEndShowsEveryAwardLegiblyAndEarnsAStar) {
    boot({.game = {.screenWidth = 1080, .screenHeight = 1920}});
    openStars();
    std::map<std::string, std::string> shown;
    // The limit ends the loop if the star is never earned; the assertion after it then fails.
    for (int drags = 0; drags < 120 && !hasStar(ACH_BOTTOM_LIST); ++drags) {
        for (const Clip* item : the<StarDynScroller>().itens) {
            const TextField& title = item->text("title");
            const TextField& description = item->text("description");
            shown[title.text()] = description.text();
            EXPECT_GE(title.shownFontSize(), 34) << title.text();
            EXPECT_GE(description.shownFontSize(), 28) << description.text();
            EXPECT_FALSE(description.hitTestObject(item->child("button"))) << description.text();
        }
        drag(900, {10, 1000});
    }
    ASSERT_TRUE(hasStar(ACH_BOTTOM_LIST));
    // The loop stops as soon as the star is earned, so the rows that the last drag brought up are
    // read here.
    for (const Clip* item : the<StarDynScroller>().itens) {
        shown[item->text("title").text()] = item->text("description").text();
    }
    for (const Award& award : SharedInterface::awards) {
        const bool isSecret = !award.unlocked && award.title.find("Secret") != std::string::npos;
        // A title that never appeared yields an empty string here, which does not match its
        // description.
        EXPECT_EQ(shown[award.title], isSecret ? "???" : award.description);
    }
}

} // namespace
} // namespace zorvane
