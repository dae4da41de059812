/*
 * Tests tic-tac-toe with a player who searches the game to its end, a table of positions for the
 * computer's choice of cell, and a full match of six prepared rounds. The search works on copies
 * of the grid and keeps its answers in a table shared by all players of this kind. The other tests
 * write positions as strings of nine marks, and the match test swaps the live grid for such a
 * position just before the player's tap.
 */
#include "challenges/challenge_test.hpp"
#include "challenges/tic_tac_toe.hpp"

#include <set>

namespace zorvane {
namespace {

// Row by row: X for the player, O for the computer.
TicTacToeGrid gridOf(std::string_view marks) {
    TicTacToeGrid grid;
    // Writes one cell for each mark without checking the length, so a string must not have more
    // marks than the grid has cells.
    std::ranges::transform(marks, grid.matrix.begin(), [](char mark) {
        return mark == 'X' ? PLAYER_SIDE : mark == 'O' ? OPPONENT_SIDE : TicTacToeGrid::BLANK;
    });
    return grid;
}

// Taps on every tick, in turn or not.
class Strategist : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    void play() override { tap(bestMove(match.grid, PLAYER_SIDE).cell); }
    // Walks through the cells in order, starting from cell 1, and taps taken ones too.
    void playBadly() override { tap(++taps % TicTacToeGrid::CELLS); }

    void check() override {
        const auto marksOf = [&](int side) { return std::ranges::count(match.grid.matrix, side); };
        // The sides alternate, so their marks never differ by more than one, however often the
        // player taps out of turn.
        EXPECT_LE(std::abs(marksOf(PLAYER_SIDE) - marksOf(OPPONENT_SIDE)), 1);
    }

private:
    struct Move {
        int cell = 0;
        int worth = 0; // 1 wins, -1 loses
    };

    // What is good for one side is as bad for the other, so a move is worth the negated best
    // reply. The grid is passed by value, and each call may try marks without touching the match.
    Move bestMove(TicTacToeGrid grid, int side) {
        // The side belongs to the key, as the same marks are worth something different depending
        // on who moves next.
        if (const auto known = solved.find({grid.matrix, side}); known != solved.end()) {
            return known->second;
        }
        // A full grid is a tie, worth 0. Otherwise the start of -2 lies below every real worth, so
        // even a losing move at -1 replaces it and a cell is always chosen.
        Move best{.worth = grid.blankCells().empty() ? 0 : -2};
        for (const int cell : grid.blankCells()) {
            grid.matrix[cell] = side;
            const int worth = grid.completedChains().empty() ? -bestMove(grid, otherSide(side)).worth : 1;
            // The trial mark is taken back before the next cell is tried, and the grid is again
            // the one asked about when it serves as the key below.
            grid.matrix[cell] = TicTacToeGrid::BLANK;
            // Only a better move replaces the best, so the first of equal cells stays.
            best = worth > best.worth ? Move{cell, worth} : best;
        }
        return solved[{grid.matrix, side}] = best;
    }

    void tap(int cell) { game.tap("tiles.t" + std::to_string(cell)); }

    TicTacToeChallenge& match = dynamic_cast<TicTacToeChallenge&>(challenge);
    static inline std::map<std::pair<decltype(TicTacToeGrid::matrix), int>, Move> solved;
    int taps = 0;
};

INSTANTIATE_TEST_SUITE_P(TicTacToe, EveryChallenge, contestant<Strategist>(CHALLENGE_TICTACTOE));

TEST(TicTacToeGridTest, TheComputerClimbsItsLadderOfRules) {
    const struct {
        std::string_view marks;
        double care;
        std::set<int> choices;
    } cases[] = {
        {"OO.XX....", 1, {2}},             // winning comes before blocking
        {"OO.OXX.X.", 1, {6}},             // of two wins, the later line
        {"XX..O....", 1, {2}},             // a block
        {"X........", 1, {2, 4, 6, 8}},    // the centre or a corner
        {"X...O...X", 1, {7}},             // no corner into a fork
        {"OO.XX....", 0, {2, 5, 6, 7, 8}}, // carelessness
    };
    for (const auto& [marks, care, choices] : cases) {
        std::set<int> chosen;
        // The choice is partly random, so 200 draws collect the possible cells. The sets must be
        // equal: a cell outside the list fails, and so does a listed one that never comes up.
        for (int i = 0; i < 200; ++i) {
            chosen.insert(gridOf(marks).chooseCell(care));
        }
        EXPECT_EQ(chosen, choices) << marks;
    }
}

using TicTacToeTest = ChallengeTest;

TEST_F(TicTacToeTest, DoubleLinesScoreTwiceAndTiesKeepTheRun) {
    const struct {
        std::string_view marks; // before the player takes the first cell
        // The player's total after the round, not its gain. In round 1 the first cell completes
        // both the top row and the left column for 2 points; in round 2 it completes nothing and
        // the total stays at 2.
        int points;
    } rounds[] = {{".XXXOOXOO", 2}, {".OXXOOOXX", 2}, {".XXOO....", 3},
                  {".XXOO....", 4}, {".XXOO....", 5}, {".XXOO....", 6}};
    boot();
    auto& match = dynamic_cast<TicTacToeChallenge&>(begin(CHALLENGE_TICTACTOE));
    // Taken before any tile is animated, to show in each round that the tiles have returned to
    // their size.
    const double restingWidth = match.child("background.tiles.t0").width();
    int round = 0;
    for (const auto& [marks, points] : rounds) {
        // The computer opens every round but the first.
        game->wait(120);
        EXPECT_EQ(game->value("text:tiles.label"), "ROUND " + std::to_string(++round) + "/6");
        EXPECT_EQ(std::ssize(match.grid.blankCells()), round == 1 ? 9 : 8);
        EXPECT_EQ(match.child("background.tiles.hand").alpha, 0);
        EXPECT_DOUBLE_EQ(match.child("background.tiles.t0").width(), restingWidth);
        // The grid can be replaced because it is the player's turn by now, and the tap on the
        // first cell then finishes the prepared position.
        match.grid = gridOf(marks);
        run("tap tiles.t0 \n wait 30");
        EXPECT_EQ(match.score(PLAYER_SIDE), points);
        EXPECT_EQ(game->value("text:turnIndicator.label") == "TIE!", round == 2);
        if (round != 2) {
            // The line is wiped first, and its tiles are back blank while the others fade.
            game->wait(10);
            EXPECT_EQ(match.child("background.tiles.t0").alpha, 1);
            EXPECT_EQ(match.child("background.tiles.t0").currentFrame(), 1);
            EXPECT_LT(match.child("background.tiles.t8").alpha, 1);
        }
    }
    game->wait(30);
    // The six points come from 2 + 0 + 1 + 1 + 1 + 1, and each pays 10, as does each point of the
    // lead.
    const ResultLines lines{{{"Winner!", -1, 50}, {"Points", 6, 60}, {"Difference", 6, 60}}};
    EXPECT_TRUE(ChallengeContainer::challengeGoalsData == lines);
    for (const int id : {ACH_WIN_TTT_6_0, ACH_WIN_TTT_NO_LOSE, ACH_WIN_TTT_4_POINTS, ACH_WIN_3_ROUNDS_ROW}) {
        EXPECT_TRUE(hasAward(id)) << id;
    }
}

} // namespace
} // namespace zorvane
