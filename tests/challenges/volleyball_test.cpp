/*
 * Plays volleyball with a scripted player who predicts where the ball will land, counts rallies
 * over whole matches, and tests a resting ball and the last point. The player compares the ball's
 * place with that of the call before, so it must be called once a tick for its forecast to hold.
 * The set scenes find the ball among the physics bodies, wait until it is falling and put it where
 * they need it.
 */
#include "challenges/challenge_test.hpp"
#include "challenges/physics_challenge.hpp"
#include "platform/random.hpp"

namespace zorvane {
namespace {

// Waits a little behind where the ball will come down, and jumps into it unless it is fast enough already.
class Volleyer : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    void play() override {
        const Point ball = challenge.child("ball").position();
        const Point pace = ball - std::exchange(lastBall, ball); // points a tick
        // Solves 0.7 t² + pace t = height for the ticks until the ball is down at 720. A ball at
        // rest 70 points above that needs sqrt(2.8 * 70) / 1.4 = 14 / 1.4 = 10 ticks. The maximum
        // keeps a ball already below 720 from spoiling the root.
        const double ticksToFall =
            (std::sqrt(pace.y * pace.y + 2.8 * std::max(720 - ball.y, 0.0)) - pace.y) / 1.4;
        // Folds the path back at the left wall, where the ball bounces at 36: a forecast of -10
        // becomes 46 + 36 = 82.
        const double landing = std::abs(ball.x + pace.x * ticksToFall - 36) + 36;
        // The distance is drawn anew, from 22 to 41, on each tick that the ball rises, and then
        // stays fixed while it falls.
        if (pace.y < 0) {
            stance = 22 + whim() % 20;
        }
        const Body& body = *challenge.player().physicalBody;
        // A ball bound for the other side sends the player to wait at 200. A tenth of the speed is
        // taken off for braking: landing 300, stance 25, place 250 and speed 100 leave 300 - 25 -
        // 250 - 10 = 15, so it goes right.
        const double miss =
            (landing < 360 ? landing - stance : 200) - body.position().x - body.velocity().x / 10;
        const bool isNear = std::abs(ball.x - body.position().x) < 90;
        const bool isCharging = isNear && ticksToFall < 3;
        game.setKey(Key::Left, !isCharging && miss < -5);
        game.setKey(Key::Right, isCharging || miss > 5);
        // A ball falling at 40 points a tick or more is met without a jump.
        game.setKey(Key::Jump, isNear && pace.y < 40 && ticksToFall < 2);
    }

    void check() override {
        for (int slot = 0; slot < 2; ++slot) {
            const Character& character = *challenge.charVec[slot];
            // Slot 0 must stay between 0 and 368 and slot 1 between 400 and 768, so neither
            // crosses the net.
            EXPECT_TRUE((Rect{slot * 400.0, 500, 368, 400}.contains(character.position())))
                << character.name << " is at " << character.x << ", " << character.y;
        }
    }

private:
    Point lastBall;
    // It varies like a person's, as a flawless player can juggle for ever.
    double stance = 25; // points behind the ball
    std::mt19937 whim;
};

INSTANTIATE_TEST_SUITE_P(Volleyball, EveryChallenge,
                         contestant<Volleyer>(CHALLENGE_VOLLEYBALL, {.isSteered = true}));

class VolleyballTest : public ChallengeTest {
protected:
    // Null between a point and the next serve.
    Body* ball() const {
        for (const Ref<Body>& body : the<PhysicsChallenge>().space.bodies()) {
            // The ball is known only by its mass below 1. If it became heavier, or another body as
            // light, the tests would lose it or move the wrong one.
            if (body->mass() < 1) {
                return body.get();
            }
        }
        return nullptr;
    }

    void placeBall(Point position) {
        // Waits for a ball that is falling, so that it is in play and not on its way up from a
        // serve. A failure here leaves only this helper, not the test that called it.
        ASSERT_TRUE(game->until([&] { return ball() && ball()->velocity().y > 0; }, 60));
        ball()->setPosition(position);
        ball()->setVelocity({});
    }
};

TEST_F(VolleyballTest, HasRallies) {
    boot();
    int returns = 0;
    int points = 0;
    int longest = 0;
    const int seeds = seedCount(2);
    for (int seed = 1; seed <= seeds; ++seed) {
        Random::seed(seed);
        ChallengeSketch& match = begin(CHALLENGE_VOLLEYBALL);
        Volleyer player(*game, match);
        bool wasLeft = true;
        // Advancing the game is part of the loop's step, so the player acts exactly once before
        // each tick.
        for (int tick = 0, rally = 0; !match.isOver(); ++tick, game->wait()) {
            ASSERT_LT(tick, 36000) << "the match has not ended";
            player.play();
            const double x = match.child("ball").x;
            // No ball means a point has just been made. The rally ends, and the count starts again
            // as if the ball were on the left.
            if (!ball()) {
                rally = 0;
                wasLeft = true;
            } else if (wasLeft ? x > 480 : x < 320) {
                // The ball has crossed only beyond 480 on the way right or 320 on the way left.
                // One that wavers around 400 is therefore not counted again and again.
                wasLeft = !wasLeft;
                ++returns;
                longest = std::max(longest, ++rally);
            }
        }
        releaseKeys();
        points += match.score(PLAYER_SIDE) + match.score(OPPONENT_SIDE);
    }
    std::printf("%d matches: %d points, %d returns over the net, longest rally %d\n", seeds, points, returns,
                longest);
    EXPECT_GT(returns, 2 * points);
    EXPECT_GE(longest, 5);
}

TEST_F(VolleyballTest, ABallAtRestIsTossedBackIntoPlay) {
    boot();
    const ChallengeSketch& match = begin(CHALLENGE_VOLLEYBALL);
    // The first perch is near the middle between the courts, the second right above the player's
    // head. From either the ball has to rise more than 100 points, or the point has to end, within
    // 120 ticks.
    for (const Point perch : {Point{380, 563}, match.player().position() + Point{0, -110}}) {
        placeBall(perch);
        EXPECT_TRUE(game->until([&] { return !ball() || ball()->position().y < perch.y - 100; }, 120));
    }
}

TEST_F(VolleyballTest, TheTenthPointEndsTheMatch) {
    boot();
    const ChallengeSketch& match = begin(CHALLENGE_VOLLEYBALL);
    setScores({9, 9});
    // The ball is dropped low on the opponent's side, which gives the player the tenth point at 10
    // to 9.
    placeBall({490, 830});
    ASSERT_TRUE(game->until([&] { return match.isOver(); }, 60));
    const ResultLines lines{{{"Winner!", -1, 110}, {"Points", 10, 50}, {"Kills", 0, 0}}};
    EXPECT_TRUE(ChallengeContainer::challengeGoalsData == lines);
    EXPECT_TRUE(hasAward(ACH_WIN_VOLLEY_10_9));
    EXPECT_FALSE(hasAward(ACH_WIN_VOLLEY_10_0));
}

} // namespace
} // namespace zorvane
