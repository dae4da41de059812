/*
 * Plays the pairs challenge with a scripted player that records the faces it sees, then tests the
 * opponent's memory on its own and a perfect match by hand. On each turn the scripted player first
 * copies the faces now showing into its table and then taps the face-down card that promises most.
 * Moves are made by tapping the stage, so the match's own turn rules decide whether a tap counts.
 */
#include "challenges/challenge_test.hpp"
#include "challenges/pairs.hpp"

namespace zorvane {
namespace {

void tapCard(Driver& game, const PairsChallenge& match, int index) {
    game.tap(match.card(index).localToGlobal({}));
}

// Remembers every face that it has seen.
class Memoriser : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    void play() override {
        std::optional<int> faceUp;
        for (int index = 0; index < PairsChallenge::TOTAL_CARDS; ++index) {
            // A card that is gone or shows its back teaches nothing, so what was remembered about
            // it stays.
            if (const Clip& card = match.card(index);
                card.visible && card.currentFrame() != PairsChallenge::BACK_FRAME) {
                faceUp = seen[index] = card.currentFrame();
            }
        }
        const std::vector<int> candidates = match.faceDownCards();
        const auto promise = [&](int index) {
            // With a card up, only its twin is worth 2. With none up, a face remembered at two
            // places is, since both can then be turned in one go.
            const bool isPaired = faceUp ? seen[index] == faceUp : std::ranges::count(seen, seen[index]) == 2;
            // The unseen test comes first, as the zeros of unseen cards would otherwise count as a
            // pair. A fresh card ranks above a known single one, which would teach nothing new.
            return seen[index] == UNSEEN ? 1 : isPaired ? 2 : 0;
        };
        if (!candidates.empty()) {
            tapCard(game, match, std::ranges::max(candidates, {}, promise));
        }
    }

    void playBadly() override {
        tapCard(game, match, static_cast<int>(whim() % PairsChallenge::TOTAL_CARDS));
    }

    void check() override {
        // Each point stands for two cards taken off, and two more may be up: with 3 points in all,
        // at most 8 cards are off or up.
        const int offOrUp = PairsChallenge::TOTAL_CARDS - static_cast<int>(match.faceDownCards().size());
        EXPECT_LE(offOrUp, 2 * (match.score(PLAYER_SIDE) + match.score(OPPONENT_SIDE)) + 2)
            << "a third card is up";
    }

private:
    static constexpr int UNSEEN = 0;

    PairsChallenge& match = dynamic_cast<PairsChallenge&>(challenge);
    std::array<int, PairsChallenge::TOTAL_CARDS> seen{};
    std::mt19937 whim;
};

INSTANTIATE_TEST_SUITE_P(Pairs, EveryChallenge, contestant<Memoriser>(CHALLENGE_PAIRS));

TEST(PairsOpponentTest, GoesForATwinOnlyWhileItRemembersIt) {
    constexpr double NEVER_MISSES = 0.34; // on its own turn; it keeps 17 sightings
    // The sighting of card 9 and 16 others make 17, so it is still remembered. A 17th distraction
    // pushes it out.
    for (const int distractions : {16, 17}) {
        PairsOpponent opponent(NEVER_MISSES);
        opponent.see(9, 1, true);
        for (int i = 0; i < distractions; ++i) {
            opponent.see(5, 2, true);
        }
        opponent.setAITargetCards(std::array{3, 4});
        opponent.see(opponent.target1, 1, true);
        EXPECT_EQ(opponent.target2 == 9, distractions == 16);
    }
}

using PairsTest = ChallengeTest;

TEST_F(PairsTest, APairKeepsTheTurnAndACleanSweepEarnsItsAwards) {
    boot();
    auto& match = dynamic_cast<PairsChallenge&>(begin(CHALLENGE_PAIRS));
    game->wait(30);
    for (int face = 1; face <= 7; ++face) {
        for (int index = 0; index < PairsChallenge::TOTAL_CARDS; ++index) {
            // The second tap must be ignored, or the pair would be spoilt before the loop reaches
            // the real twin.
            if (match.answers[index] == face) {
                tapCard(*game, match, index);
                tapCard(*game, match, index); // a card is not its own twin
            }
        }
        game->wait(40);
        EXPECT_EQ(match.score(PLAYER_SIDE), face);
    }
    const ResultLines lines{{{"Winner!", -1, 40}, {"Points", 7, 35}, {"Difference", 7, 70}}};
    EXPECT_TRUE(ChallengeContainer::challengeGoalsData == lines);
    EXPECT_TRUE(hasAward(ACH_WIN_PAIRS_7_0) && hasAward(ACH_WIN_PAIRS_3_TURNS));
}

} // namespace
} // namespace zorvane
