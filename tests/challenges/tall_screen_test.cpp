// The challenges without physics lay out their boards, cards and tiles by the screen's height, so each is won
// and lost on the tallest screen too, through to the result screen.
#include "challenges/challenge_test.hpp"
#include "state/shared_interface.hpp"

namespace zorvane {
namespace {

class OnATallScreen : public EveryChallenge {};

TEST_P(OnATallScreen, IsWonAndLostThroughToItsResult) {
    boot({.game = {.screenWidth = 1080, .screenHeight = 1920}});
    bool hasWon = false;
    bool hasLost = false;
    for (int seed = 1; seed <= 4 * GetParam().seeds && !(hasWon && hasLost); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::seed(seed);
        begin(GetParam().challengeId);
        const bool triesToWin = !hasWon && (hasLost || seed % 2 == 1);
        playToEnd(triesToWin ? &ScriptedPlayer::play : &ScriptedPlayer::playBadly);
        const std::vector<int>& scores = ChallengeContainer::scoreData;
        const int lead = scores.front() - *std::max_element(scores.begin() + 1, scores.end());
        if (lead > 0 && !hasWon) {
            hasWon = true;
            expectOutcome(true);
        } else if (lead < 0 && !hasLost) {
            hasLost = true;
            expectOutcome(false);
        }
    }
    EXPECT_TRUE(hasWon);
    EXPECT_TRUE(hasLost);
}

// Read when the tests are registered, after every challenge has joined.
std::vector<Contestant> withoutPhysics() {
    std::vector<Contestant> picked;
    for (const int id :
         {CHALLENGE_PAIRS, CHALLENGE_TICTACTOE, CHALLENGE_RACE, CHALLENGE_JUMP, CHALLENGE_COIN_RAIN,
          CHALLENGE_FILL_THE_LYRICS, CHALLENGE_CARD_BATTLE, CHALLENGE_GUESS_THE_SONG}) {
        picked.push_back(contestants.at(id));
    }
    return picked;
}

INSTANTIATE_TEST_SUITE_P(, OnATallScreen, testing::ValuesIn(withoutPhysics()),
                         [](const testing::TestParamInfo<Contestant>& info) {
                             return std::to_string(info.param.challengeId);
                         });

} // namespace
} // namespace zorvane
