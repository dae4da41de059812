/*
 * Plays the bonus wheel through scripts and compares what it pays with the picture that lies under
 * the pointer, and what a slot draws with the wedge that it belongs to. BonusWheel supplies the
 * steps that reach the wheel and spin it; the scripts act as the player, while perform and
 * the<BonusScreen>() reach into the game's own state. A test must boot the game before it calls
 * enter, and must enter before it spins. The parameterised test puts the prizes on the slots
 * itself instead of waiting for the wheel to deal them.
 */
#include "rewards/bonus_screen.hpp"
#include "runtime/snapshot.hpp"
#include "shell/top_bar.hpp"
#include "state/shared_interface.hpp"
#include "support/game_test.hpp"

#include <numbers>
#include <set>

namespace zorvane {
namespace {

class BonusWheel : public GameTest {
protected:
    // Needs a booted game that shows playBtn, and leaves it on screen 10, where the wheel is.
    void enter() {
        run("tap playBtn \n until screen == 9 \n wait 40 \n tap opt3 \n until screen == 10 \n wait 20");
    }

    void spin() {
        const int spins = SharedInterface::spinTimes;
        // The second tap must not start another turn. The script waits for the count to pass the
        // value read above, so spin works on later turns too: from 3 it waits for more than 3 and
        // then expects exactly 4.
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
        // The pointer is at the top of the wheel and y grows downwards on the stage, so the
        // picture whose origin has the smallest y is the one under it.
        return *std::ranges::min(pictures, {}, [](Clip* picture) { return picture->localToGlobal({}).y; });
    }
};

// Every picture that a slot can show: the fixed prizes, and each product of the categories that it draws
// from.
std::vector<WheelPrize> everyPrize() {
    // Reads the shop's categories, so the game must be booted first.
    std::vector<WheelPrize> prizes;
    // The kinds before PRODUCT need no label. PRODUCT is left to the second loop, since it means
    // nothing without the product to show.
    for (int kind = WheelPrize::GIFT_1; kind < WheelPrize::PRODUCT; ++kind) {
        prizes.push_back({static_cast<WheelPrize::Kind>(kind)});
    }
    for (int category = 0; category < MASKS; ++category) {
        for (const Product& product : Main::shopManager->categories[category].productVector) {
            prizes.push_back({WheelPrize::PRODUCT, product.label});
        }
    }
    return prizes;
}

// How much of what the slot's picture draws on the screen lies outside the slot's wedge, in points of the
// wheel. The wedge's edges run from the hub out to its rim, and its ink line is 2 points either side.
int pointsOutsideWedge(const Clip& slot) {
    constexpr double RIM = 236;
    constexpr double INK = 2;
    const double halfAngle = std::numbers::pi / BonusScreen::TOTAL_SLOTS;
    // The slot points up from the hub, along negative y, so its edges run along (sin, -cos) and
    // (-sin, -cos) of the half angle. These two unit vectors stand at right angles to the edges
    // and point out of the wedge.
    const Point rightward{std::cos(halfAngle), std::sin(halfAngle)};
    const Point leftward{-rightward.x, rightward.y};
    // Signed distance of p from an edge, positive on the outer side. A point on the centre line,
    // (0, -100), gives -100 * sin(halfAngle) for both edges and is inside; (0, 100), behind the
    // hub, gives a positive value and is outside.
    const auto beyond = [](Point p, Point normal) { return p.x * normal.x + p.y * normal.y; };

    const Clip& picture = slot.child("item");
    const Rect area = picture.stageBounds().inflated(2);
    Image image(static_cast<int>(std::ceil(area.width)), static_cast<int>(std::ceil(area.height)));
    // The translation moves the corner of the area to pixel (0, 0), so the image holds the picture
    // exactly as it is placed on the stage, turned and scaled.
    drawMaskInto(image, picture, Matrix::translation(-area.x, -area.y) * picture.stageTransform());
    // Pixels are judged in the slot's own coordinates, so the same wedge serves at whatever angle
    // the wheel stands.
    const Matrix toSlot = slot.stageTransform().inverted();
    int outside = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Takes the centre of the pixel: with area.x at 100.25, column 3 is at 103.75 on the
            // stage.
            const Point p = toSlot.apply(Point{area.x + x + 0.5, area.y + y + 0.5});
            const bool isOut =
                std::max(beyond(p, rightward), beyond(p, leftward)) > INK || p.length() > RIM + INK;
            // Pixels less than half opaque are ignored, so the soft edge of a shape does not count
            // as drawn.
            outside += image.alphaAt(x, y) >= 128 && isOut;
        }
    }
    return outside;
}

TEST_F(BonusWheel, HoldsThePlayerUntilItPaysAndThenOffersOneExtraSpin) {
    boot();
    game->perform([] { Main::shopManager->getProductForFree("Jorund"); });
    enter();
    EXPECT_FALSE(app().topBar->backBtn.visible);
    // The game is deactivated during the spin, and a wait of 300 must not finish the turn. Neither
    // notification may take the player off screen 10 before the wheel has paid.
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
    // 621.6 degrees is one whole turn and 261.6 more, which brings p4 to the top.
    EXPECT_NEAR(the<BonusScreen>().child("roullete").rotation, 621.6, 1e-6);
    EXPECT_EQ(pictureUnderPointer().parent()->name, "p4");

    // The first video is closed early and earns nothing, so the way back offers the extra spin
    // again. Only the second is watched to its end, and the back button is then hidden until the
    // new spin has paid.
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
    // With the extra spin used, the way back is free, and opt3 answers with a popup instead of the
    // wheel.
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
        // The balances are read before the spin, because the prize is checked as the difference
        // that it makes.
        const double coins = game->number("credits");
        const int gifts = app().topBar->giftNum;
        const int items = Main::shopManager->getTotalUnlockedOnAll();
        spin();
        // A prize kind has the same number as the frame that shows it, so the frame can be
        // compared with the enumerators.
        const int kind = pictureUnderPointer().currentFrame();
        kindsPaid.insert(kind);
        using enum WheelPrize::Kind;
        EXPECT_EQ(game->number("credits") - coins, kind == COINS_1000  ? 1000
                                                   : kind == COINS_500 ? 500
                                                   : kind == COINS_3   ? 3
                                                                       : 0);
        // The last comparison is itself the number expected: 1 for GIFT_1 and 0 for a prize
        // without gifts. The line for products below counts in the same way.
        EXPECT_EQ(app().topBar->giftNum - gifts, kind == GIFT_5 ? 5 : kind == GIFT_3 ? 3 : kind == GIFT_1);
        EXPECT_EQ(Main::shopManager->getTotalUnlockedOnAll() - items, kind == PRODUCT);
        EXPECT_EQ(the<BonusScreen>().child("infobox.item").currentFrame(), kind);
        // The next pass spins on the rebuilt screen, without a new visit from screen 9.
        game->perform([&] { the<BonusScreen>().rebuildScreen(); });
    }
    // Guards the loop above: if the wheel kept stopping at the same few prizes, the other payments
    // would go unchecked.
    EXPECT_GE(kindsPaid.size(), 8U);
    EXPECT_TRUE(SharedInterface::hasRoulleteStar);
}

struct WheelScreen {
    int width;
    int height;
    std::uint64_t seed; // where the wheel stops

    // GoogleTest finds this function by its name and prints a failing row as "768x1014 seed 1"
    // instead of raw bytes.
    friend void PrintTo(const WheelScreen& each, std::ostream* out) {
        *out << each.width << 'x' << each.height << " seed " << each.seed;
    }
};

class BonusWheelOnEachScreen : public BonusWheel, public testing::WithParamInterface<WheelScreen> {};

// Slots turn with the wheel, and whatever a slot shows must turn with it and stay inside it: at rest, while
// it spins and where it stops, on every proportion that the game accepts.
TEST_P(BonusWheelOnEachScreen, EveryPrizeStaysInsideItsSlotOnEverySlotAtEveryTurn) {
    boot({.seed = GetParam().seed,
          .game = {.screenWidth = GetParam().width, .screenHeight = GetParam().height}});
    enter();
    const std::vector<WheelPrize> prizes = everyPrize();
    const auto checkEverySlot = [&] {
        BonusScreen& screen = the<BonusScreen>();
        SCOPED_TRACE("rotation " + std::to_string(screen.child("roullete").rotation));
        for (const WheelPrize& prize : prizes) {
            for (int slot = 1; slot <= BonusScreen::TOTAL_SLOTS; ++slot) {
                const Clip& shown = screen.child("roullete.p" + std::to_string(slot));
                // Replaces whatever the slot was dealt, so that long or wide pictures are tried on
                // each slot and not just where chance puts them.
                prize.showOn(shown.child("item"));
                EXPECT_EQ(pointsOutsideWedge(shown), 0)
                    << prize.kind << " " << prize.product << " on p" << slot;
            }
        }
    };
    checkEverySlot();
    run("tap roullete \n wait 25");
    checkEverySlot();
    run("wait 50");
    checkEverySlot();
    run("until spinTimes == 1");
    checkEverySlot();
}

INSTANTIATE_TEST_SUITE_P(, BonusWheelOnEachScreen,
                         testing::Values(WheelScreen{768, 1014, 1}, WheelScreen{768, 1024, 2},
                                         WheelScreen{1200, 1920, 3}, WheelScreen{1080, 1920, 4},
                                         WheelScreen{768, 1374, 5}),
                         [](const auto& row) {
                             // The size alone names the test, as in 768x1014. GoogleTest needs
                             // unique names, so two rows must not share a size, even with
                             // different seeds.
                             return std::to_string(row.param.width) + 'x' + std::to_string(row.param.height);
                         });

TEST_F(BonusWheel, AVideoForCoinsPaysCoinsThoughTheWheelStopsMeanwhile) {
    boot();
    game->perform([] { Main::shopManager->getProductForFree("Jorund"); }); // a short spin, for no coins
    enter();
    app().topBar->videosLeft = 1;
    // The count was set directly, so the trigger has to be told to follow it before freeCoinsBtn
    // can be used.
    app().updateVideoTrigger();
    // The wheel is already turning when the video opens, and stops before the script goes on. 2250
    // is the 2000 coins of a new game and 250 for the video.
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
    // Nothing after == means that no popup is open. The wheel has not been spun, so the player
    // must also still be held on screen 10.
    run("wait 300 \n tap settingsNotification \n expect popup == \n expect screen == 10");
}

} // namespace
} // namespace zorvane
