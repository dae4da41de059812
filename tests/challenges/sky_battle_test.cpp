/*
 * Flies riders through the sky battle, first with a scripted coin chaser over several seeds and
 * then in set scenes. The scenes move the physics bodies directly, let the match run for some
 * ticks and look at the scores, coins, bodies or drawing that result. A character has no physics
 * body while it is out of play, so code that steers or moves one has to wait for the body or test
 * for it.
 */
#include "challenges/challenge_test.hpp"
#include "challenges/control_button.hpp"
#include "challenges/loose_coins.hpp"

namespace zorvane {
namespace {

// Flies at the nearest coin, or else at a monster to shake some loose.
class CoinChaser : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    void play() override {
        const Character& rider = challenge.player();
        // Without a body there is nothing to steer, and the keys stay as they were until the rider
        // is back.
        if (!rider.physicalBody) {
            return;
        }
        std::vector<Point> ways;
        for (const Coin* coin : visibleOfType<Coin>(challenge)) {
            ways.push_back(coin->position() + Coin::CENTER - rider.position());
        }
        // With no coin in sight the monster is the target, which also keeps the list from being
        // empty for the search below.
        if (ways.empty()) {
            ways.push_back(challenge.child("enemy0").position() - rider.position());
        }
        // The wanted speed is three times the distance, less the present speed, so the rider
        // brakes before it arrives. With a coin 100 points to the right and a speed of 400 to the
        // right, 300 - 400 = -100 presses Left.
        const Point push = std::ranges::min(ways, {}, &Point::length) * 3 - rider.physicalBody->velocity();
        game.setKey(Key::Left, push.x < 0);
        game.setKey(Key::Right, push.x > 0);
        game.setKey(Key::Up, push.y < 0);
        game.setKey(Key::Down, push.y > 0);
    }

    void check() override {
        constexpr Rect SKY{-40, -160, 848, 1224}; // a hard knock dents a wall for a tick
        for (const Character* rider : challenge.charVec) {
            EXPECT_TRUE(SKY.contains(rider->position()))
                << rider->name << " is at " << rider->x << ", " << rider->y;
        }
        for (const Coin* coin : visibleOfType<Coin>(challenge)) {
            // The centre is tested, as the coin's own position is its corner side and not its
            // middle.
            const Point place = coin->position() + Coin::CENTER;
            EXPECT_TRUE(SKY.contains(place)) << "a coin is at " << place.x << ", " << place.y;
        }
    }
};

INSTANTIATE_TEST_SUITE_P(SkyBattle, EveryChallenge,
                         contestant<CoinChaser>(CHALLENGE_SKYBATTLE, {.seeds = 8, .isSteered = true}));

using SkyBattleTest = ChallengeTest;

TEST_F(SkyBattleTest, AMonsterInTheWallCostsTwoPointsAndLeavesItsCoinsWithinReach) {
    boot();
    const ChallengeSketch& match = begin(CHALLENGE_SKYBATTLE);
    const Enemy& enemy = match.child<Enemy>("enemy0");
    setScores({5});
    // The monster is put beyond the wall at 768 and the rider just inside it, near enough to
    // touch. The collision kills the rider and takes the score from 5 to 3.
    match.player().physicalBody->setPosition({736, 200});
    enemy.physicalBody->setPosition({795, 200});
    run("wait 1 \n expect score1 == 3");
    EXPECT_EQ(all<Coin>().size(), 8U);
    game->wait(10);
    for (const Coin* coin : all<Coin>()) {
        // The coins spring from a monster outside the field, so their centres must be back inside
        // the wall within ten ticks.
        EXPECT_LT(coin->x + Coin::CENTER.x, 768);
    }
    // Both must have their bodies again before the match goes on.
    EXPECT_TRUE(game->until([&] { return match.player().physicalBody && enemy.physicalBody; }, 60));

    // The scores are set when the time bar is all but empty, so the next tick ends the match with
    // them. The rider died earlier on, which is why the two awards for not dying must be missing.
    ASSERT_TRUE(
        game->until([&] { return container().challengeHud.child("timeBar.filling").scaleX < 0.0005; }));
    setScores({120, 30, 20, 10});
    game->wait();
    EXPECT_TRUE(hasAward(ACH_SKYBATTLE_80_POINTS) && hasAward(ACH_SKYBATTLE_TORVIN));
    EXPECT_FALSE(hasAward(ACH_SKYBATTLE_NO_DIE) || hasAward(ACH_SKYBATTLE_NO_DIE_WIN));
}

// Monsters pass through the walls, but not through the ceiling.
TEST_F(SkyBattleTest, AMonsterFlyingUpStopsUnderTheCeiling) {
    boot();
    const ChallengeSketch& match = begin(CHALLENGE_SKYBATTLE);
    const Enemy& enemy = match.child<Enemy>("enemy1");
    const double ceiling = app().getTopBarHomeY() + 120; // its underside
    // Half the height less 15 points reaches from the body's centre to about its upper edge, as
    // the picture is taller than the body.
    const double reach = enemy.enemyInstance().height() / 2 - 15;
    enemy.physicalBody->setPosition({700, 400});
    enemy.physicalBody->setVelocity({0, -600});
    double highest = INFINITY;
    // Looks after every single tick, since the topmost point may last for only one. The loop ends
    // early if the monster loses its body.
    for (int tick = 0; tick < 60 && enemy.physicalBody; ++tick) {
        game->wait();
        highest = std::min(highest, enemy.physicalBody->position().y - reach);
    }
    EXPECT_NEAR(highest, ceiling, 12);
}

// How opaque an object is drawn, with the alpha of everything around it.
double drawnAlpha(const DisplayObject& object) {
    // The factors multiply up the chain of parents: 0.5 inside a parent of 0.8 is drawn at 0.4.
    double alpha = 1;
    for (const DisplayObject* each = &object; each; each = each->parent()) {
        alpha *= each->alpha;
    }
    return alpha;
}

// A control lets the rider behind it show through, and still takes the finger where it always did.
TEST_F(SkyBattleTest, AButtonWithTheRiderBehindItFadesAndStillTakesTheFinger) {
    boot();
    const ChallengeSketch& match = begin(CHALLENGE_SKYBATTLE);
    const Character& rider = match.player();
    const auto& down = *findVisible<ControlButton>("downBtn");
    const auto& left = *findVisible<ControlButton>("leftBtn");
    // Measured before the fading, to prove later that the button has neither moved nor shrunk.
    const Rect area = down.stageBounds();
    EXPECT_EQ(drawnAlpha(down), 1);

    // Place and speed are set anew before each tick, so neither gravity nor leftover motion
    // carries the rider off the spot.
    const auto holdRiderAt = [&](Point place, int ticks = 10) {
        for (int tick = 0; tick < ticks; ++tick) {
            rider.physicalBody->setPosition(place);
            rider.physicalBody->setVelocity({});
            game->wait();
        }
    };
    holdRiderAt(area.center() - Point{0, 60}, SeeThrough::SHORTEST_LOOK_TICKS);
    EXPECT_LT(drawnAlpha(down), 0.5);
    // Only the button in front of the rider may fade, not its neighbours.
    EXPECT_EQ(drawnAlpha(left), 1);
    EXPECT_EQ(down.stageBounds(), area);

    // The finger goes to the centre of the old area while the button is faded. One tick passes
    // before each check so that the press or release reaches the rider.
    game->press(1, area.center());
    game->wait();
    EXPECT_TRUE(rider._down);
    EXPECT_EQ(down.currentFrame(), ControlButton::PRESSED_FRAME);
    game->release(1);
    game->wait();
    EXPECT_FALSE(rider._down);

    // The fade lifts slowly: once the rider has been gone for the first span the button is still
    // partly clear, and only after the second is it back to full.
    holdRiderAt({384, 400}, SeeThrough::CLEAR_TICKS);
    EXPECT_LT(drawnAlpha(down), 1);
    holdRiderAt({384, 400}, SeeThrough::RETURN_TICKS);
    EXPECT_EQ(drawnAlpha(down), 1);
}

class SkyBattleOnEachScreen : public ChallengeTest,
                              public testing::WithParamInterface<std::pair<int, int>> {};

// Up against the ceiling, near the top of the screen, the player's rider flies behind the score board and its
// tag shows below the board. A rider who dies comes back anywhere in a square of the sky at the top left.
TEST_P(SkyBattleOnEachScreen, TheRiderReachesTheTopAndComesBackAnywhereInTheSquare) {
    boot({.game = {.screenWidth = GetParam().first, .screenHeight = GetParam().second}});
    const ChallengeSketch& match = begin(CHALLENGE_SKYBATTLE);
    const double foot = hudFoot();
    const Character& rider = match.player();
    const Clip& tag = match.child("playerTag");
    rider.physicalBody->setPosition({384, 300});
    game->setKey(Key::Up, true);
    // Heights grow downwards, so the highest point is the smallest number and the search starts
    // from infinity.
    double highest = INFINITY;
    for (int tick = 0; tick < 120 && rider.physicalBody; ++tick) {
        game->wait();
        highest = std::min(highest, rider.stageBounds().y);
        EXPECT_GE(tag.stageBounds().y, foot);
    }
    EXPECT_LT(highest, foot - 40) << "it stays below the board";
    releaseKeys();

    constexpr Rect SQUARE{100, 100, 500, 500};
    Enemy& enemy = match.child<Enemy>("enemy0");
    // From out of reach onto the rider, so that they meet anew; another rider may meet it first.
    const auto killRider = [&] {
        for (int attempt = 0; attempt < 5; ++attempt) {
            // Both have to be in play before the monster can be used, and 300 ticks leave time for
            // either to return.
            if (!game->until([&] { return rider.physicalBody && enemy.physicalBody; }, 300)) {
                return false;
            }
            // One tick far away ends any contact that still lasts, as only a new one counts as a
            // collision.
            enemy.physicalBody->setPosition({-100, 1000});
            game->wait();
            // Either body may have been lost during that tick, so both are tested again before the
            // monster is placed.
            if (rider.physicalBody && enemy.physicalBody) {
                enemy.physicalBody->setPosition(rider.physicalBody->position());
            }
            // Hidden hair marks the death. If it does not come within ten ticks, the next attempt
            // starts over.
            if (game->until([&] { return !rider.hair.visible; }, 10)) {
                return true;
            }
        }
        return false;
    };
    double top = INFINITY;
    // Thirty returns are enough to probe the top strip. If heights were spread evenly over the 500
    // points, all thirty would miss the upper 60 with a chance of 0.88^30, about 2 in 100.
    for (int death = 1; death <= 30; ++death) {
        SCOPED_TRACE("death " + std::to_string(death));
        ASSERT_TRUE(killRider());
        ASSERT_TRUE(game->until([&] { return rider.hair.visible; }, 300));
        // Checked as soon as the rider shows again, before it can drift from where it was put.
        EXPECT_TRUE(SQUARE.contains(rider.position())) << "at " << rider.x << ", " << rider.y;
        top = std::min(top, rider.y);
    }
    EXPECT_LT(top, SQUARE.y + 60) << "the top of the square is left out";
}

INSTANTIATE_TEST_SUITE_P(, SkyBattleOnEachScreen,
                         testing::Values(std::pair{768, 1024}, std::pair{1080, 1920}));

} // namespace
} // namespace zorvane
