/*
 * Plays the bumper cars challenge with a scripted driver, then sets up single situations by moving
 * bodies directly: a monster that takes two cars, falls that cost an award, and the return of a
 * fallen car. A driver has no physicalBody between its fall and its return, so the code tests that
 * pointer both to guard access and to tell when a car is back. Coordinates grow downwards, so a
 * large y means a fall.
 */
#include "challenges/challenge_test.hpp"
#include "runtime/physics.hpp"

namespace zorvane {
namespace {

// Keeps to the inner part of the arena, and rams whoever is on the way out of it.
class Rammer : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    void play() override {
        const Character& driver = challenge.player();
        if (!driver.physicalBody) {
            return;
        }
        // Both resting places lie 176 from the middle at 576, each on its own side.
        double target = driver.x < 576 ? 400 : 752;
        for (const Character* rival : {challenge.charVec[2], challenge.charVec[3]}) {
            // A rival counts when it is farther from the middle than the driver and less than 300
            // away. With the driver at 600 and a rival at 800, 224 exceeds 24 and the gap is 200,
            // so the target becomes 800. If both rivals qualify, the later one wins.
            if (std::abs(rival->x - 576) > std::abs(driver.x - 576) && std::abs(rival->x - driver.x) < 300) {
                // The clamp keeps the chase from following a rival over the edge.
                target = std::clamp(rival->x, 200.0, 952.0);
            }
        }
        // A quarter of the speed is taken off so that the car brakes before it arrives. At 300
        // with target 400 and speed 480, push is 100 - 120 = -20, and the left key goes down
        // already. Between -10 and 10 neither key is held.
        const double push = target - driver.x - 0.25 * driver.physicalBody->velocity().x;
        game.setKey(Key::Left, push < -10);
        game.setKey(Key::Right, push > 10);
        game.setKey(Key::Dash, true);
        const Point toMonster = challenge.child("enemy").position() - driver.position();
        game.setKey(Key::Jump, toMonster.y > 0 && std::abs(toMonster.x) < 200);
    }

    void check() override {
        for (int slot = 0; slot < 4; ++slot) {
            const Character& driver = *challenge.charVec[slot];
            // Counts ticks in a row at y 640 or lower on the screen; a single tick above that line
            // starts the count again.
            ticksDown[slot] = driver.y < 640 ? 0 : ticksDown[slot] + 1;
            EXPECT_LT(ticksDown[slot], 120) << driver.name << " is stuck at " << driver.x << ", " << driver.y;
        }
    }

private:
    std::array<int, 4> ticksDown{};
};

INSTANTIATE_TEST_SUITE_P(BumperCars, EveryChallenge,
                         contestant<Rammer>(CHALLENGE_BUMPERS_CARS, {.isSteered = true}));

using BumperCarsTest = ChallengeTest;

TEST_F(BumperCarsTest, TheMonsterTakesTwoCarsAtOnceAndBothComeBack) {
    boot();
    const ChallengeSketch& match = begin(CHALLENGE_BUMPERS_CARS);
    auto& enemy = match.child<Enemy>("enemy");
    match.charVec[2]->physicalBody->setPosition({460, 624});
    // Enemy and rival are put close together, so that one tick is enough for both scores to rise.
    enemy.setPosition({410, 650});
    enemy.counter = 0;
    run("wait 1 \n expect score1 == 1 \n expect score2 == 1");
    EXPECT_TRUE(
        game->until([&] { return match.player().physicalBody && match.charVec[2]->physicalBody; }, 60));
    EXPECT_TRUE(match.player().car().visible && match.player().hair.visible);
    EXPECT_EQ(enemy.position(), (Point{1252, 360}));
    EXPECT_EQ(enemy.movingDirection, Enemy::FACE_LEFT);
}

TEST_F(BumperCarsTest, OnlyAFallForfeitsTheAwardForStayingOn) {
    boot();
    // The fall comes first, since both matches share one boot and an award won in the first could
    // still be held in the second.
    for (const bool falls : {true, false}) {
        const ChallengeSketch& match = begin(CHALLENGE_BUMPERS_CARS);
        match.player().physicalBody->setPosition({384, falls ? 1300.0 : -500.0}); // or on top of the ceiling
        game->wait(2499);
        // Scores are set just before the last tick, so whatever the cars did in the 2499 ticks
        // before has no part in the result.
        setScores({40, 35});
        game->wait();
        EXPECT_EQ(ChallengeContainer::challengeGoalsData[0].reward, 80);
        EXPECT_EQ(hasAward(ACH_BUMPERS_CARS_NO_DIE), !falls);
    }
    EXPECT_TRUE(hasAward(ACH_BUMPERS_CARS_GOOD_WIN));
    EXPECT_FALSE(hasAward(ACH_BUMPERS_CARS_AMAZING_WIN));
}

class BumperCarsOnEachScreen : public ChallengeTest,
                               public testing::WithParamInterface<std::pair<int, int>> {};

// A car that falls off comes back high over one of eight spots, and fades in there with its tag below the
// score board.
TEST_P(BumperCarsOnEachScreen, ACarComesBackHighOverASpot) {
    constexpr std::array SPOTS{90.0, 210.0, 330.0, 450.0, 720.0, 840.0, 960.0, 1080.0};
    boot({.game = {.screenWidth = GetParam().first, .screenHeight = GetParam().second}});
    const ChallengeSketch& match = begin(CHALLENGE_BUMPERS_CARS);
    const double foot = hudFoot();
    const Character& driver = match.player();
    const Clip& tag = match.child("playerTag");
    for (int fall = 1; fall <= 3; ++fall) {
        SCOPED_TRACE("fall " + std::to_string(fall));
        // From the second fall on, this waits for the car to return from the one before.
        ASSERT_TRUE(game->until([&] { return driver.physicalBody != nullptr; }, 60));
        driver.physicalBody->setPosition({driver.x, 1300});
        game->wait();
        ASSERT_EQ(driver.physicalBody, nullptr);
        EXPECT_EQ(driver.y, 100);
        // The spots are compared exactly, so a car beside a spot counts as 0 and fails.
        EXPECT_EQ(std::ranges::count(SPOTS, driver.x), 1) << "at " << driver.x;
        while (!driver.physicalBody) {
            EXPECT_GE(tag.stageBounds().y, foot);
            game->wait();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, BumperCarsOnEachScreen,
                         testing::Values(std::pair{768, 1024}, std::pair{1080, 1920}));

} // namespace
} // namespace zorvane
