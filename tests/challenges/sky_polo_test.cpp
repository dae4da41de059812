/*
 * Plays sky polo with a scripted rider who lines up the balls with the goal, and tests scoring and
 * the dash in set scenes. The rider picks a ball on each tick, works out a spot to fly to and
 * turns the way there into held keys. The scenes place balls outside the field or hold keys for
 * counted ticks, then read the scores, the speed and the sounds being played.
 */
#include "challenges/challenge_test.hpp"
#include "challenges/goals.hpp"
#include "platform/audio.hpp"

namespace zorvane {
namespace {

// Gets behind the nearest ball, in line with the goal, and dashes into it.
class PoloPlayer : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    void play() override {
        const Point rider = challenge.player().position() + Point{0, -18};
        const auto distance = [&](Point ball) {
            // A ball behind the rider counts as 150 points farther off: one 100 behind weighs 250
            // and loses to one 200 ahead.
            return (ball - rider).length() + (ball.x < rider.x ? 150 : 0);
        };
        const Point ball = std::ranges::min({ballAt(0), ballAt(1), ballAt(2)}, {}, distance);
        const Point goal{Goals::FIELD_WIDTH,
                         challenge.child<ScrollableScenario>("background").pipes.back()->y};
        // The spot lies 60 points beyond the ball as seen from the goal. For a ball at (400, 500)
        // and a goal level with it on the right, that is (340, 500).
        Point way = ball - (goal - ball).withLength(60) - rider;
        // A ball that is behind, or hardly ahead, would be knocked the wrong way. The rider goes
        // round it first, passing above or below on the side where it already is.
        if (ball.x < rider.x + 20) {
            way = ball + Point{-130, ball.y < rider.y ? 110.0 : -110.0} - rider;
        }
        // The 15 points of slack keep the rider from flickering between opposite keys.
        game.setKey(Key::Left, way.x < -15);
        game.setKey(Key::Right, way.x > 15);
        game.setKey(Key::Up, way.y < -15);
        game.setKey(Key::Down, way.y > 15);
        game.setKey(Key::Dash, true);
    }

    void check() override {
        for (const Character* rider : challenge.charVec) {
            EXPECT_TRUE((Rect{80, -120, Goals::FIELD_WIDTH - 160, 1140}.contains(rider->position())))
                << rider->name << " is at " << rider->x << ", " << rider->y;
        }
    }

private:
    Point ballAt(int index) const { return challenge.child("ball" + std::to_string(index)).position(); }
};

INSTANTIATE_TEST_SUITE_P(SkyPolo, EveryChallenge,
                         contestant<PoloPlayer>(CHALLENGE_SKY_POLO, {.isSteered = true}));

using SkyPoloTest = ChallengeTest;

TEST_F(SkyPoloTest, BallsThatLeaveTogetherScoreOnceEachAndComeBack) {
    boot();
    auto& match = static_cast<PhysicsChallenge&>(begin(CHALLENGE_SKY_POLO));
    std::vector<Point> exits{{-60, 550}, {1220, 550}, {500, 1300}};
    for (const Ref<Body>& body : match.space.bodies()) {
        // The balls are known by standing exactly at the kick-off line, so they must not have
        // moved yet. The list holds one exit for each of three balls.
        if (body->position().x == Goals::KICK_OFF_X) {
            body->setPosition(exits.back());
            exits.pop_back();
        }
    }
    // An equal count afterwards shows that the balls came back without leaving extra bodies
    // behind.
    const std::size_t bodyCount = match.space.bodies().size();
    run("wait 10 \n expect score1 == 2 \n expect score2 == 1");
    EXPECT_EQ(match.space.bodies().size(), bodyCount);
}

TEST_F(SkyPoloTest, ADashSpeedsUpTheSteeringAndFallsSilentWithTheMatch) {
    const auto isRoaring = [] {
        return std::ranges::count(Audio::playingEffects(), "SNDTurbo", &Audio::Playing::name) > 0;
    };
    boot();
    const ChallengeSketch& match = begin(CHALLENGE_SKY_POLO);
    const Body& body = *match.player().physicalBody;
    run("key down up \n wait 6");
    // Upward speed is negative, hence the sign. The dash must add 300 to it.
    const double cruising = -body.velocity().y;
    run("key down dash \n wait 6");
    EXPECT_NEAR(-body.velocity().y, cruising + 300, 5);
    EXPECT_TRUE(isRoaring());
    run("key up dash");
    EXPECT_FALSE(isRoaring());

    // The waits add up to 6 + 6 + 2587 = 2599 ticks, and the single one below ends the match. The
    // dash key is still held then, so it is the end of the match that must silence the roar.
    run("wait 2587 \n key down dash");
    setScores({12, 0});
    game->wait();
    EXPECT_FALSE(isRoaring());
    EXPECT_TRUE((ChallengeContainer::challengeGoalsData ==
                 ResultLines{{{"Winner!", -1, 90}, {"Goals ", 12, 36}, {"Difference", 12, 96}}}));
    EXPECT_TRUE(hasAward(ACH_SKY_POLO_AMAZING_WIN) && hasAward(ACH_SKY_POLO_NO_GOAL));
}

} // namespace
} // namespace zorvane
