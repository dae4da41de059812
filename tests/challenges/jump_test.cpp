/*
 * Plays and checks the jumping game, in which the place of a moving cursor on a bar decides how
 * high a jump goes. The scripted player waits for the star and a clear sky, while the tests set
 * the cursor themselves and measure the rise. The bar drops below full alpha during a jump and
 * returns to it afterwards, and both rely on this to know when the next jump can start.
 */
#include "challenges/challenge_test.hpp"

namespace zorvane {
namespace {

// The middle of the best zone, which runs from 175 to 197.
constexpr double MIDDLE_X = 186;

// Presses when the cursor is on the star and no monster is about to pass overhead.
class Jumper : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    void play() override {
        const auto isComing = [&](const Enemy* enemy) {
            // Dividing by the signed speed makes the result positive for a monster that approaches
            // from either side and negative once it has passed. With the player at 400, a monster
            // at 700 moving by -5 is 60 ticks away and so holds the jump back.
            const double ticksAway = (challenge.player().x - enemy->x) / enemy->speedX;
            return ticksAway > -5 && ticksAway < 65;
        };
        if (challenge.child("bar").alpha == 1 && std::abs(challenge.child("bar.cursor").x - MIDDLE_X) < 11 &&
            std::ranges::none_of(visibleOfType<Enemy>(challenge), isComing)) {
            game.tap({384, 600});
        }
    }

    void check() override {
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(challenge.child("pipe" + std::to_string(slot)).x, challenge.charVec[slot]->x);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Jump, EveryChallenge, contestant<Jumper>(CHALLENGE_JUMP));

class JumpTest : public ChallengeTest {
protected:
    // Answers how high the player rose.
    double jumpFrom(ChallengeSketch& match, double cursorX) {
        match.child("bar.cursor").x = cursorX;
        run("key down space \n key up space");
        double top = 850;
        // The bar is still at full alpha before the first tick, so the wait has to come before the
        // test or the loop would end at once.
        do {
            game->wait();
            top = std::min(top, match.player().y);
        } while (match.child("bar").alpha < 1);
        return 850 - top;
    }
};

TEST_F(JumpTest, TheZonesOfTheBarTellWhatAJumpEarns) {
    struct Case {
        double cursorX;
        double rise;
        int points;
    };
    // The rows sit on both sides of each border: 133 and 134, then 174 and 175. Within a zone the
    // rise may differ while the points stay the same. The points add up to 26, and the three rows
    // worth 6 are the perfect jumps in the result.
    const Case cases[] = {{21, 190, 1},  {133, 325, 1}, {134, 351, 3},     {174, 496, 3},
                          {175, 528, 6}, {197, 528, 6}, {MIDDLE_X, 595, 6}};
    boot();
    ChallengeSketch& match = begin(CHALLENGE_JUMP);
    for (Enemy* enemy : visibleOfType<Enemy>(match)) {
        // Monsters are lifted out of the way so that none cuts a jump short.
        enemy->y = -1000;
    }
    game->wait(20);
    for (const Case& each : cases) {
        const int before = match.score(1);
        EXPECT_EQ(jumpFrom(match, each.cursorX), each.rise) << each.cursorX;
        EXPECT_EQ(match.score(1) - before, each.points) << each.cursorX;
    }
    ASSERT_TRUE(game->until([&] { return match.isOver(); }, 1200));
    const ResultLines lines{{{"Loser!", -1, 0}, {"Points", 26, 26}, {"Perfect Jumps", 3, 6}}};
    EXPECT_TRUE(ChallengeContainer::challengeGoalsData == lines);
    EXPECT_TRUE(hasAward(ACH_JUMP_NO_DIE));
}

TEST_F(JumpTest, AMonsterTakesThePointsOfTheJump) {
    boot();
    ChallengeSketch& match = begin(CHALLENGE_JUMP);
    Enemy& enemy = *visibleOfType<Enemy>(match).front();
    game->wait(20);
    enemy.setPosition({match.player().x, 350});
    // Without speed the monster stays right above the player, in the path of the jump.
    enemy.speedX = 0;
    EXPECT_GT(jumpFrom(match, MIDDLE_X), 300) << "two coins are taken on the way";
    ASSERT_TRUE(game->until([&] { return match.isOver(); }, 1200));
    EXPECT_EQ(match.score(1), 0);
    EXPECT_FALSE(hasAward(ACH_JUMP_NO_DIE));
}

} // namespace
} // namespace zorvane
