/*
 * Checks what follows a match: the captions and pay on the result screen, the draw of opponents,
 * the ranking of four players, and the tournament's schedule and table. Most of it passes through
 * the static fields of ChallengeContainer, which the tests fill in by hand or read back after a
 * launch. The tournament tests play each round through one helper, which has to fill those fields
 * before the result is pushed.
 */
#include "challenges/challenge_over_screen.hpp"
#include "challenges/challenge_test.hpp"
#include "challenges/tournament.hpp"
#include "state/shared_interface.hpp"

#include <set>

namespace zorvane {
namespace {

TEST(ResultCaption, TellsTheMultiplierWhereItIsWorthTelling) {
    // The multiplier is the reward divided by the amount, to one decimal: 21 / 7 gives x3, 5 / 2
    // gives x2.5, and 7 / 15 = 0.47 gives x0.5. It is left out for a negative amount, for a zero
    // amount or reward, and for some labels whatever their numbers, as Kills with 22 for 2 shows.
    const std::pair<ResultLine, std::string> cases[] = {
        {{"Goals", 7, 21}, "Goals (x3)"},
        {{"Points", 2, 5}, "Points (x2.5)"},
        {{"Points", 15, 7}, "Points (x0.5)"},
        {{"Winner!", -1, 110}, "Winner!"},
        {{"Kills", 2, 22}, "Kills"},
        {{"Coins (%)", 40, 40}, "Coins (%)"},
        {{"Difference", 0, 0}, "Difference"},
        {{"Points", 1, 0}, "Points"},
        {{"Final Position", 3, 20}, "Final Position"},
    };
    for (const auto& [line, caption] : cases) {
        EXPECT_EQ(ChallengeOverScreen::captionOf(line), caption);
    }
}

using ResultScreen = ChallengeTest;

TEST_F(ResultScreen, CapsEachLinesPayAndUncoversTheLinesForSharing) {
    boot({.game = {.screenWidth = 768, .screenHeight = 1024}}).wait(180);
    ChallengeContainer::matchType = ALL_ON_ALL;
    ChallengeContainer::characterVector = {2, 0, 3, 1};
    ChallengeContainer::scoreData = {600, 0, 7, 2};
    ChallengeContainer::challengeGoalsData = {{{"Winner!", -1, 50}, {"Points", 600, 600}, {"Kills ", -3, 0}}};
    // Read before the move to the result screen, because arriving there pays the reward.
    const double before = game->number("credits");
    game->perform([&] { app().navigateTo(Main::CHALLENGE_OVER_SCREEN); });
    awaitResult();
    // The win pays 50 and the 600 for points is cut to 500, which makes 550. The total shown below
    // is still the uncut 50 + 600 = 650, and a negative amount that is displayed appears as a
    // dash.
    EXPECT_EQ(game->number("credits"), before + 550);
    run("expect text:totalScore == 650 \n expect text:item3.itemamount == - \n expect score3 == 7");

    const Clip& screen = the<ChallengeOverScreen>();
    // The second line lies on the first while the lines are folded together, so equal heights mean
    // covered. The tap spreads them out, and within 40 ticks they have folded up again.
    const auto coversFirstLine = [&] { return screen.child("item2").y == screen.child("item1").y; };
    EXPECT_TRUE(coversFirstLine());
    game->tap("igBtn");
    EXPECT_FALSE(coversFirstLine());
    game->wait(40);
    EXPECT_TRUE(coversFirstLine());
}

using MatchRules = ChallengeTest;

TEST_F(MatchRules, DrawsOpponentsAroundThePlayerAndSeldomTheSameOneTwice) {
    boot().grantAll();
    game->perform([] { Main::shopManager->selectProduct("Brisco"); });
    int repeats = 0;
    // No character has the number -1, so the first match cannot count as a repeat.
    int last = -1;
    for (int match = 0; match < 20; ++match) {
        game->launchChallenge(CHALLENGE_PAIRS);
        const std::vector<int>& members = ChallengeContainer::characterVector;
        ASSERT_EQ(members.size(), 2U);
        ASSERT_EQ(members[0], Character::BRISCO);
        ASSERT_NE(members[1], Character::BRISCO);
        // With three possible opponents, a repeat has to survive the first draw and four redraws,
        // a chance of (1/3)^5 = 1/243 for each of the 19 comparisons. One repeat is tolerated as
        // bad luck.
        repeats += members[1] == last;
        last = members[1];
    }
    // Four redraws leave one repeat in 243; without them it would be one in three.
    EXPECT_LE(repeats, 1);

    game->launchChallenge(CHALLENGE_COIN_RAIN);
    // Taken as a copy, since it is sorted below to ignore the order of the opponents. The player's
    // place at the front has to be checked before that.
    std::vector<int> members = ChallengeContainer::characterVector;
    EXPECT_EQ(members.front(), Character::BRISCO);
    std::ranges::sort(members);
    EXPECT_EQ(members, (std::vector{0, 1, 2, 3}));
}

// Everybody plays for themselves, and equal scores favour the later slot.
TEST_F(MatchRules, TiesGoToTheLaterSlotAndADrawBurstsEveryone) {
    struct Case {
        std::initializer_list<int> scores;
        ChallengeContainer::Outcome outcome;
        std::array<int, 4> ranks;
        std::array<bool, 4> survivors;
    };
    // A shared top score is a draw only if the player has part in it. In the first case slot 1
    // ranks first by the tie rule, yet the match is drawn and nobody survives. In the second the
    // player trails, so slot 2 beats slot 1 as the later of the two fives and is the lone
    // survivor.
    const Case cases[] = {
        {{5, 5, 3, 1}, ChallengeContainer::DRAWN, {2, 1, 3, 4}, {false, false, false, false}},
        {{3, 5, 5, 1}, ChallengeContainer::LOST, {3, 2, 1, 4}, {false, false, true, false}},
        {{0, 0, 0, 0}, ChallengeContainer::DRAWN, {4, 3, 2, 1}, {false, false, false, false}},
        {{6, 5, 5, 1}, ChallengeContainer::WON, {1, 3, 2, 4}, {true, false, false, false}},
    };
    boot();
    for (const Case& each : cases) {
        // Challenge numbers start at 1 and this array at 0. The count is taken before each match
        // because it carries over from one case to the next.
        const int winsBefore = SharedInterface::challengeData[CHALLENGE_MONSTERBUSTER - 1];
        const ChallengeSketch& match = begin(CHALLENGE_MONSTERBUSTER);
        // This stops one tick short of the end. The scores are set only now, after the coins are
        // cleared, so that nothing earned in the last tick upsets the ranking.
        game->wait(2099);
        ASSERT_FALSE(match.isOver());
        clearCoins();
        setScores(each.scores);
        game->wait();
        ASSERT_TRUE(match.isOver());
        const std::string_view expectedFirst = each.outcome == ChallengeContainer::WON     ? "Winner!"
                                               : each.outcome == ChallengeContainer::DRAWN ? "Draw!"
                                                                                           : "Loser!";
        EXPECT_EQ(ChallengeContainer::challengeGoalsData[0].label, expectedFirst);
        // Compares two truths, so it also fails if a win or a defeat pays 5.
        EXPECT_EQ(ChallengeContainer::challengeGoalsData[0].reward == 5,
                  each.outcome == ChallengeContainer::DRAWN);
        // The outcome's number doubles as the frame of the label, so the enumerators and the
        // frames have to keep the same order.
        EXPECT_EQ(container().child("winLoseLabel").currentFrame(), each.outcome);
        // The difference is compared with a bool: it must be 1 after a win and 0 after a draw or a
        // defeat.
        EXPECT_EQ(SharedInterface::challengeData[CHALLENGE_MONSTERBUSTER - 1] - winsBefore,
                  each.outcome == ChallengeContainer::WON);
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(match.getPlayerRank(slot), each.ranks[slot]) << slot;
            // Visible hair stands for a character who has not burst.
            EXPECT_EQ(match.charVec[slot]->hair.visible, each.survivors[slot]) << slot;
        }
    }
}

// The player's side scores `ours` against whom the schedule says.
void recordRound(Tournament& tournament, int ours, int theirs) {
    const Tournament::Seats& seats = tournament.getRoundData();
    tournament.initRound();
    // Only the seats of the player's own match go in. In a match of two, the last two seats belong
    // to the other match, whose result the tournament makes up itself.
    ChallengeContainer::characterVector.assign(seats.begin(), seats.begin() + slotCount(tournament.type));
    ChallengeContainer::scoreData = {ours, theirs};
    // The result is taken from the two static fields above, so they must be filled first.
    // Finishing the round then moves the schedule on.
    tournament.pushLastResult();
    tournament.finishRound();
}

using TournamentModel = ChallengeTest;

TEST_F(TournamentModel, SimulatesTheOtherMatchWithinTheGamesRules) {
    using Rule = bool (*)(int low, int high);
    // Each rule gets the lower and the higher score of the simulated match. For row 0 the two
    // share seven points, as 3 and 4 do; for row 1 exactly one side reaches 10.
    const std::pair<int, Rule> rules[] = {
        {0, [](int low, int high) { return low + high == 7; }},
        {1, [](int low, int high) { return high == 10 && low < 10; }},
        {3, [](int low, int high) { return low + high >= 1 && low + high <= 5; }},
        {5, [](int low, int high) { return low >= 20 && high <= 69; }},
        {6, [](int, int high) { return high == 4; }},
    };
    boot();
    for (const auto& [row, isPossible] : rules) {
        for (int repeat = 0; repeat < 50; ++repeat) {
            Tournament tournament(row);
            std::multiset<int> met;
            for (int round = 0; !tournament.isOver(); ++round) {
                // Copied, because recording the round moves the tournament on and the seats of
                // this round are still needed below.
                const Tournament::Seats seats = tournament.getRoundData();
                recordRound(tournament, 100, 99);
                tournament.finishRound(); // as on coming back from the settings
                // The bounds-checked access throws if a seat has no score for this round.
                const auto at = [&](int seat) { return tournament.standings[seats[seat]].scores.at(round); };
                ASSERT_EQ(at(1), 99);
                ASSERT_TRUE(isPossible(std::min(at(2), at(3)), std::max(at(2), at(3)))) << row;
                met.insert(seats[1]);
            }
            // Six rounds meet each of the three others twice, and six times 100 gives the 600
            // below. A round recorded twice by the second finishRound would break these sums.
            ASSERT_EQ(met, (std::multiset{1, 1, 2, 2, 3, 3}));
            ASSERT_EQ(tournament.getScoreSum(Character::TORVIN), 600);
        }
    }
}

TEST_F(TournamentModel, SeatsTheMatchSharesATeamsScoreAndPutsThePlayerLastAmongEquals) {
    boot();
    game->launchChallenge(CHALLENGE_FOOTBALL);
    Tournament::init(2);
    Tournament& tournament = *Tournament::instance;
    // In this match of four, seat 1 plays on the player's side, so the 4 goals count for both of
    // them and the 1 goal for each opponent.
    const int partner = tournament.getRoundData()[1];
    recordRound(tournament, 4, 1);
    const Tournament::Seats order = tournament.getOrder();
    EXPECT_EQ(order[0], partner);
    // Positions count from 0, so 1 is second place: the partner has the same 4 points and goes
    // ahead.
    EXPECT_EQ(tournament.standings[Character::TORVIN].position, 1);
    EXPECT_EQ(tournament.getScoreSum(order[3]), 1);

    // Starting the selected game must seat the characters of the second round, as the first has
    // been recorded.
    game->perform([&] { app().initSelectedGame(); });
    game->wait(60);
    EXPECT_TRUE(std::ranges::equal(ChallengeContainer::characterVector, tournament.rounds[1]));
}

} // namespace
} // namespace zorvane
