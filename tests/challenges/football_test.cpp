/*
 * Plays and checks the football match, from the physics of the ball to the buttons, the results
 * and the awards. A scripted striker plays whole matches in the shared suite while its check
 * watches that nobody leaves the field and that the ball keeps moving. The other tests place the
 * ball or set the scores themselves and then let a counted number of ticks pass, so their waits
 * depend on the length of a match and on the delay before an idle ball is replaced.
 */
#include "challenges/challenge_test.hpp"
#include "challenges/control_button.hpp"
#include "challenges/goals.hpp"
#include "challenges/physics_challenge.hpp"

namespace zorvane {
namespace {

// Gets behind the ball and drives it to the right.
class Striker : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    void play() override {
        const Point toBall = challenge.child("ball0").position() - challenge.player().position();
        // Being behind means having the ball more than 40 to the right; otherwise the striker runs
        // left until that is so.
        const bool isBehind = toBall.x > 40;
        game.setKey(Key::Right, isBehind);
        game.setKey(Key::Left, !isBehind);
        // As y grows downwards, a negative toBall.y is a ball overhead. From behind, the striker
        // jumps at a near ball more than 100 above him; on the wrong side he jumps over a low one
        // to get back.
        game.setKey(Key::Jump, isBehind ? toBall.x < 220 && toBall.y < -100 : toBall.y > -90);
    }

    void check() override {
        for (const Character* character : challenge.charVec) {
            EXPECT_TRUE((Rect{60, -130, Goals::FIELD_WIDTH - 120, 1030}.contains(character->position())))
                << character->name << " is at " << character->x << ", " << character->y;
        }
        const Point ball = challenge.child("ball0").position();
        // The reference point moves only after a shift of more than 20, so a slow roll still
        // counts once it has added up. A ball at 1100 or lower does not reset the count, and the
        // 300th check in a row without progress fails.
        if ((ball - lastSeen).length() > 20 && ball.y < 1100) {
            lastSeen = ball;
            stuckTicks = 0;
        }
        EXPECT_LT(++stuckTicks, 300) << "the ball is stuck at " << ball.x << ", " << ball.y;
    }

private:
    Point lastSeen;
    int stuckTicks = 0;
};

INSTANTIATE_TEST_SUITE_P(Football, EveryChallenge,
                         contestant<Striker>(CHALLENGE_FOOTBALL, {.isSteered = true}));

using FootballTest = ChallengeTest;

TEST_F(FootballTest, AJumpClearsAnotherMember) {
    boot();
    const Character& player = begin(CHALLENGE_FOOTBALL).player();
    game->wait(2);
    game->setKey(Key::Jump, true);
    double highest = 0;
    for (int tick = 0; tick < 30; ++tick) {
        game->wait();
        // The rise is measured against 849, the height of the ground, and the largest value of the
        // 30 ticks is kept.
        highest = std::max(highest, 849 - player.y);
    }
    EXPECT_NEAR(highest, 265, 25);
}

TEST_F(FootballTest, ABallAtRestInAGoalMouthComesBackWithoutAGoal) {
    boot();
    auto& match = static_cast<PhysicsChallenge&>(begin(CHALLENGE_FOOTBALL));
    // The ball is the last body in the space. A weak reference does not keep it alive, so it turns
    // empty when the match drops the ball.
    const WeakRef<Body> ball = match.space.bodies().back();
    ball->setPosition({1120, 806});
    ball->setVelocity({});
    // After 100 ticks the ball has to be lying there still, and after 140 it has to be gone, so
    // the delay lies between the two.
    game->wait(100);
    ASSERT_NEAR(match.child("ball0").x, 1120, 5);
    game->wait(40);
    EXPECT_FALSE(ball);
    EXPECT_EQ(match.score(PLAYER_SIDE), 0);
}

TEST_F(FootballTest, ButtonsFollowTheFingersThroughPausesAndLossesOfFocus) {
    boot();
    const Character& player = begin(CHALLENGE_FOOTBALL).player();
    const auto& left = *findVisible<ControlButton>("leftBtn");

    // Two fingers hold the left button and one of them is lifted, so the button has to stay
    // pressed for the other. The key holds right at the same time.
    run("key down right \n down 1 86 952 \n down 2 90 950 \n up 1 \n wait 1");
    EXPECT_TRUE(player._left && player._right);
    EXPECT_EQ(left.currentFrame(), ControlButton::PRESSED_FRAME);

    // Finger and key are released during the pause, and neither may still count after resuming.
    run("tap pauseBtn \n wait 20 \n up 2 \n key up right \n tap btnResume \n wait 1");
    EXPECT_FALSE(player._left || player._right);
    EXPECT_EQ(left.currentFrame(), ControlButton::RELEASED_FRAME);

    // A finger that slides from one button to the other without lifting lets go of the first and
    // presses the second.
    run("down 1 86 952 \n move 1 236 952 \n wait 1");
    EXPECT_TRUE(!player._left && player._right);
    run("deactivate \n activate \n wait 1");
    EXPECT_FALSE(player._right);
}

TEST_F(FootballTest, TheFinalScoreDecidesLinesBurstsAndAwards) {
    struct Case {
        int ours;
        int theirs;
        ResultLines lines;
        std::vector<bool> survivors;
    };
    // A goal is worth 3 and a goal of difference 5, while a negative difference is worth nothing:
    // 7 to 0 gives 21 and 35. Slots 0 and 1 are our side, and a draw bursts both sides. The 7 to 0
    // win has to stay last, because awards once earned would spoil the checks of a later case.
    const Case cases[] = {
        {3, 3, {{{"Draw!", -1, 5}, {"Goals", 3, 9}, {"Difference", 0, 0}}}, {false, false, false, false}},
        {2, 5, {{{"Loser!", -1, 0}, {"Goals", 2, 6}, {"Difference", -3, 0}}}, {false, false, true, true}},
        {7, 0, {{{"Winner!", -1, 110}, {"Goals", 7, 21}, {"Difference", 7, 35}}}, {true, true, false, false}},
    };
    boot();
    for (const Case& each : cases) {
        const ChallengeSketch& match = begin(CHALLENGE_FOOTBALL);
        // The match lasts 2500 ticks, so the scores are set just before the last one and no goal
        // can change them.
        game->wait(2499);
        ASSERT_FALSE(match.isOver());
        setScores({each.ours, each.theirs});
        game->wait();
        EXPECT_TRUE(ChallengeContainer::challengeGoalsData == each.lines) << each.ours;
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(match.charVec[slot]->hair.visible, each.survivors[slot]) << each.ours;
        }
        EXPECT_EQ(hasAward(ACH_FOOTBALL_GOALS_7), each.ours == 7);
        EXPECT_EQ(hasAward(ACH_FOOTBALL_NO_GOAL), each.ours == 7);
    }
    awaitResult();
    // The last match is worth 110 + 21 + 35 = 166 and the three together 186; both lie between 150
    // and 200.
    EXPECT_TRUE(hasAward(ACH_CHALLENGE_TOTAL_150));
    EXPECT_FALSE(hasAward(ACH_CHALLENGE_TOTAL_200) || hasAward(ACH_FOOTBALL_GOALS_12));
}

class FootballOnEachScreen : public ChallengeTest, public testing::WithParamInterface<std::pair<int, int>> {};

// Every ball drops in from the same spot high over the field, the first as well as one after a goal.
TEST_P(FootballOnEachScreen, EveryBallStartsAtTheKickOffSpot) {
    constexpr Point KICK_OFF{562, 176};
    boot({.game = {.screenWidth = GetParam().first, .screenHeight = GetParam().second}});
    auto& match = static_cast<PhysicsChallenge&>(begin(CHALLENGE_FOOTBALL));
    Body& first = *match.space.bodies().back();
    EXPECT_EQ(first.position(), KICK_OFF);
    // Past the left edge the ball counts as a goal for the opponent, and the next tick puts a new
    // ball at the end of the list. The old reference must not be used after that, so the list is
    // read again.
    first.setPosition({-100, 500});
    game->wait();
    EXPECT_EQ(match.score(OPPONENT_SIDE), 1);
    EXPECT_EQ(match.space.bodies().back()->position(), KICK_OFF);
}

INSTANTIATE_TEST_SUITE_P(, FootballOnEachScreen,
                         testing::Values(std::pair{768, 1014}, std::pair{768, 1024}, std::pair{1080, 1920}));

} // namespace
} // namespace zorvane
