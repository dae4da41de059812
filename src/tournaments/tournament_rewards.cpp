/*
 * Turns the player's final position and points in a tournament into coins and awards. The
 * tournament's index serves as the row of each per-tournament table, and the position counts from
 * 0, so 0 is a win. A win is reported before the win count and the records of all tournaments are
 * read, so that it can count towards those goals.
 */
#include "tournaments/tournament_rewards.hpp"

#include "app/main.hpp"
#include "challenges/tournament.hpp"
#include "state/shared_interface.hpp"

namespace zorvane::TournamentRewards {
namespace {

constexpr int THIRD_PRIZE = 120; // coins

// Every tournament has the awards of the first, this many ids further on than the one before.
constexpr int AWARDS_PER_TOURNAMENT = ACH_TOURNAMENT_VOLLEYBALL_TORVIN - ACH_TOURNAMENT_PAIRS_TORVIN;

constexpr std::pair<int, AwardId> WIN_GOALS[] = {{5, ACH_TOURNAMENT_PAIRS_WIN_5},
                                                 {10, ACH_TOURNAMENT_PAIRS_WIN_10},
                                                 {15, ACH_TOURNAMENT_PAIRS_WIN_15},
                                                 {20, ACH_TOURNAMENT_PAIRS_WIN_20}};

// The points to exceed.
struct ScoreGoals {
    int nice;
    int amazing;
};

constexpr std::array<ScoreGoals, TOTAL_TOURNAMENTS> SCORE_GOALS{{
    {32, 40},   // pairs
    {45, 55},   // volleyball
    {50, 60},   // football
    {15, 19},   // tic-tac-toe
    {54, 68},   // derpball
    {270, 320}, // lyrics
    {18, 22},   // card battle
    {52, 66},   // sky polo
    {44, 65},   // bumper cars
}};

} // namespace

int prizeOf(const Tournament& tournament) {
    const Tournament::Row& row = Tournament::data[tournament.index];
    // Positions 0 to 2 pick a prize; at() throws std::out_of_range for a place off the podium.
    return std::array{row.p1, row.p2, THIRD_PRIZE}.at(tournament.getPlayerPosition());
}

void recordResult(const Tournament& tournament) {
    Main& main = *Main::mainObject;
    const int row = tournament.index;
    const int member = Tournament::playerMember();
    const int position = tournament.getPlayerPosition();
    // Callers pass the award of the first tournament; the row shifts it. For football, row 2, the
    // id moves on by twice AWARDS_PER_TOURNAMENT.
    const auto awardIf = [&](bool isEarned, int firstTournamentsAward) {
        if (isEarned) {
            main.getAward(firstTournamentsAward + row * AWARDS_PER_TOURNAMENT);
        }
    };

    const bool hasWon = position == 0;
    if (hasWon) {
        SharedInterface::reportTournamentWin(row);
    }
    // Relies on the ids of the places following each other in order.
    main.getAward(ACH_TOURNAMENT_1ST + position);
    awardIf(hasWon, ACH_TOURNAMENT_PAIRS_TORVIN + member);
    for (const auto& [goal, award] : WIN_GOALS) {
        awardIf(hasWon && SharedInterface::tournamentData[row].wins >= goal, award);
    }

    const int points = tournament.getScoreSum(member);
    // The goals must be exceeded: in pairs 32 points earn nothing, 33 the first award and 41 both.
    awardIf(points > SCORE_GOALS[row].nice, ACH_TOURNAMENT_PAIRS_NICE_SCORE);
    awardIf(points > SCORE_GOALS[row].amazing, ACH_TOURNAMENT_PAIRS_AMAZING_SCORE);

    if (std::ranges::all_of(SharedInterface::tournamentData, &TournamentRecord::hasWon)) {
        main.getAward(ACH_ALL_TOURNAMENTS);
    }
}

} // namespace zorvane::TournamentRewards
