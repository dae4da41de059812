/*
 * Plays derpball with a scripted leaper that acts through swipes, and checks in passing that the
 * characters keep to their halves and that the ball keeps moving. Two further tests pin the leap
 * that a swipe gives and the return of a player who has climbed above the screen.
 */
#include "challenges/derpball.hpp"

#include "challenges/challenge_test.hpp"

namespace zorvane {
namespace {

// Swipes at a ball in front of it, and slides back under one that has got behind.
class Leaper : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    void play() override {
        const Character& player = challenge.player();
        const Point toBall = challenge.child("ball0").position() - player.position();
        if (!player._canJump || player._aicounter > 0) {
            return;
        }
        // Ahead means more than 50 to the right, with the ball itself short of x 410 and less than
        // 350 above; the clamp keeps the swipe from pointing down or more than 300 up.
        if (toBall.x > 50 && player.x + toBall.x < 410 && toBall.y > -350) {
            swipe({250, std::clamp(toBall.y, -300.0, 0.0)});
        } else if (toBall.length() < 130) {
            swipe({100, -300});
        } else if (player.x > 110) {
            swipe({-200, 0});
        }
    }

    void check() override {
        for (int slot = 0; slot < 4; ++slot) {
            const Character& character = *challenge.charVec[slot];
            // Slots 0 and 1 belong between x -10 and 384, slots 2 and 3 between 384 and 778.
            EXPECT_TRUE((Rect{slot < 2 ? -10.0 : 384, -500, 394, 1440}.contains(character.position())))
                << character.name << " is at " << character.x << ", " << character.y;
        }
        const Point ball = challenge.child("ball0").position();
        // lastSeen moves once the ball is more than 20 away from it, so a slow drift still counts
        // as movement in the end, and trembling on the spot does not.
        if ((ball - lastSeen).length() > 20 && ball.y < 950) {
            lastSeen = ball;
            stuckTicks = 0;
        }
        EXPECT_LT(++stuckTicks, 300) << "the ball is stuck at " << ball.x << ", " << ball.y;
    }

private:
    void swipe(Point by) {
        constexpr Point start{384, 700};
        game.press(1, start);
        game.move(1, start + by);
        game.release(1);
    }

    Point lastSeen;
    int stuckTicks = 0;
};

INSTANTIATE_TEST_SUITE_P(Derpball, EveryChallenge, contestant<Leaper>(CHALLENGE_DERPBALL));

using DerpballTest = ChallengeTest;

TEST_F(DerpballTest, ASwipeSetsTheLeap) {
    // 20 across and 10 up still give nothing, 21 and 11 do; a swipe downwards adds no height.
    const std::pair<Point, Point> cases[] = {
        {{20, -10}, {0, 0}},   {{-21, 200}, {-358, 0}},       {{0, -11}, {0, -741}},
        {{360, 0}, {1300, 0}}, {{-361, -900}, {-800, -2700}},
    };
    for (const auto& [swipe, leap] : cases) {
        EXPECT_TRUE(DerpballChallenge::leapFor(swipe) == leap) << swipe.x << ", " << swipe.y;
    }
}

TEST_F(DerpballTest, APlayerWhoClimbsOffTheScreenComesDownAgain) {
    boot();
    const Character& player = begin(CHALLENGE_DERPBALL).player();
    ASSERT_TRUE(findVisible("tutorial"));
    for (int swipes = 0; swipes < 20 && player.y >= 0; ++swipes) {
        run("down 1 100 900 \n move 1 100 300 \n up 1 \n wait 31");
    }
    EXPECT_FALSE(findVisible("tutorial"));
    ASSERT_LT(player.y, 100);
    EXPECT_TRUE(game->until([&] { return player.y > 600; }, 120));
}

} // namespace
} // namespace zorvane
