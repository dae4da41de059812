/*
 * Plays the pet-catching challenge with a scripted jumper in the shared tests, then pins two rules
 * of its own: how far the pipe sinks under a jump, and what a player who stays on the ground is
 * paid. The shared tests call play() before a tick and check() after it.
 */
#include "challenges/challenge_test.hpp"

namespace zorvane {
namespace {

// Jumps when a pet is about to pass overhead.
class Catcher : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    void play() override {
        bool isPetComing = false;
        for (const char* name : {"pet0", "pet1", "pet2", "pet3", "pet4"}) {
            const Clip& pet = challenge.child(name);
            const double distance = challenge.player().x - pet.x;
            // Counts a pet on the left with a positive rotation or on the right with a negative
            // one, within 220: at distance 100 and rotation -5 the product is -500 and the pet is
            // ignored.
            isPetComing |= distance * pet.rotation > 0 && std::abs(distance) < 220;
        }
        game.setKey(Key::Jump, isPetComing && challenge.player()._canJump && !challenge.player()._up);
    }

    void check() override {
        for (const Character* character : challenge.charVec) {
            EXPECT_TRUE(character->y > 200 && character->y < 860)
                << character->name << " is at " << character->y;
        }
    }
};

INSTANTIATE_TEST_SUITE_P(CatchEm, EveryChallenge, contestant<Catcher>(CHALLENGE_CATCHPETS));

using CatchEmTest = ChallengeTest;

TEST_F(CatchEmTest, EachJumpSinksThePipeOnceAndTapsInTheAirDoNothing) {
    boot();
    const Character& player = begin(CHALLENGE_CATCHPETS).player();
    game->wait(30);
    for (int jumps = 1; jumps <= 3; ++jumps) {
        run("tap 384 300 \n wait 100 \n tap 384 300 \n wait 100");
        EXPECT_NEAR(player.y, 614 + 16 * jumps, 1);
    }
}

TEST_F(CatchEmTest, APlayerWhoNeverJumpsCatchesNothingButCanWin) {
    boot();
    begin(CHALLENGE_CATCHPETS);
    // One tick short of the end: the next one settles the scores set here.
    game->wait(1799);
    setScores({30, 29});
    game->wait();
    const ResultLines lines{{{"Winner!", -1, 20}, {"Points", 30, 30}, {"You Caught", 0, 0}}};
    EXPECT_TRUE(ChallengeContainer::challengeGoalsData == lines);
    EXPECT_TRUE(hasAward(ACH_WIN_CATCH_NO_JUMP) && hasAward(ACH_CATCH_50));
    EXPECT_FALSE(hasAward(ACH_CATCH_70));
}

} // namespace
} // namespace zorvane
