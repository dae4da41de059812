#include "challenges/challenge_over_screen.hpp"
#include "challenges/challenge_test.hpp"
#include "challenges/tournament.hpp"

#include <set>

namespace zorvane {
namespace {

TEST(ResultCaption, TellsTheMultiplierWhereItIsWorthTelling) {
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
    const double before = game->number("credits");
    game->perform([&] { app().navigateTo(Main::CHALLENGE_OVER_SCREEN); });
    awaitResult();
    EXPECT_EQ(game->number("credits"), before + 550);
    run("expect text:totalScore == 650 \n expect text:item3.itemamount == - \n expect score3 == 7");

    const Clip& screen = the<ChallengeOverScreen>();
    const auto coversFirstLine = [&] { return screen.child("item2").y == screen.child("item1").y; };
    EXPECT_TRUE(coversFirstLine());
    game->tap("igBtn");
    EXPECT_FALSE(coversFirstLine());
    game->wait(40);
    EXPECT_TRUE(coversFirstLine());
}

// The player's side scores `ours` against whom the schedule says.
void recordRound(Tournament& tournament, int ours, int theirs) {
    const Tournament::Seats& seats = tournament.getRoundData();
    tournament.initRound();
    ChallengeContainer::characterVector.assign(seats.begin(), seats.begin() + slotCount(tournament.type));
    ChallengeContainer::scoreData = {ours, theirs};
    tournament.pushLastResult();
    tournament.finishRound();
}

using TournamentModel = ChallengeTest;

TEST_F(TournamentModel, SimulatesTheOtherMatchWithinTheGamesRules) {
    using Rule = bool (*)(int low, int high);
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
                const Tournament::Seats seats = tournament.getRoundData();
                recordRound(tournament, 100, 99);
                tournament.finishRound(); // as on coming back from the settings
                const auto at = [&](int seat) { return tournament.standings[seats[seat]].scores.at(round); };
                ASSERT_EQ(at(1), 99);
                ASSERT_TRUE(isPossible(std::min(at(2), at(3)), std::max(at(2), at(3)))) << row;
                met.insert(seats[1]);
            }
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
    const int partner = tournament.getRoundData()[1];
    recordRound(tournament, 4, 1);
    const Tournament::Seats order = tournament.getOrder();
    EXPECT_EQ(order[0], partner);
    EXPECT_EQ(tournament.standings[Character::TORVIN].position, 1);
    EXPECT_EQ(tournament.getScoreSum(order[3]), 1);

    game->perform([&] { app().initSelectedGame(); });
    game->wait(60);
    EXPECT_TRUE(std::ranges::equal(ChallengeContainer::characterVector, tournament.rounds[1]));
}

} // namespace
} // namespace zorvane
