/*
 * Finds finished lines and free cells, and picks the computer's move. Lines and cells are all
 * examined by `cellsHolding`, which filters a set of cells by their mark. `chooseCell` tries its
 * rules in turn, from a random move through winning and blocking to the centre and corners, and
 * the first that applies decides. It needs at least one blank cell.
 */
#include "challenges/tic_tac_toe_grid.hpp"

#include "challenges/match.hpp"
#include "platform/random.hpp"
#include "toolkit/random_generator.hpp"

#include <algorithm>

namespace zorvane {

namespace {

// The order matters to `cellThatCompletes`, where a later line wins over an earlier one.
constexpr TicTacToeGrid::Chain CHAINS[] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                           {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
constexpr std::array CORNERS{0, 2, 6, 8};
constexpr int CENTRE = 4;
constexpr double CENTRE_NEGLECT = 0.7; // the share of moves that pass over a free centre

// Keeps the order of `cells`, so `blankCells` is ascending and its last element is the highest
// free cell.
template <class Cells>
std::vector<int> cellsHolding(const TicTacToeGrid& grid, const Cells& cells, int mark) {
    std::vector<int> found;
    std::ranges::copy_if(cells, std::back_inserter(found),
                         [&](int cell) { return grid.matrix[cell] == mark; });
    return found;
}

// `cells` must not be empty, since the first of the shuffled cells is returned.
int anyOf(std::vector<int> cells) {
    RandomGenerator::randomizeVector(cells);
    return cells.front();
}

} // namespace

std::vector<TicTacToeGrid::Chain> TicTacToeGrid::completedChains() const {
    std::vector<Chain> completed;
    for (const Chain& chain : CHAINS) {
        const int mark = matrix[chain.front()];
        // Without the test for `BLANK`, three empty cells would count as a line.
        if (mark != BLANK && cellsHolding(*this, chain, mark).size() == chain.size()) {
            completed.push_back(chain);
        }
    }
    return completed;
}

std::vector<int> TicTacToeGrid::blankCells() const {
    return cellsHolding(*this, std::array{0, 1, 2, 3, 4, 5, 6, 7, 8}, BLANK);
}

// Of several, the one on the last line.
std::optional<int> TicTacToeGrid::cellThatCompletes(int side) const {
    std::optional<int> cell;
    for (const Chain& chain : CHAINS) {
        const std::vector<int> gaps = cellsHolding(*this, chain, BLANK);
        // One gap and two marks of `side` make up the line, so a mark in the gap completes it.
        if (gaps.size() == 1 && cellsHolding(*this, chain, side).size() == 2) {
            cell = gaps.front();
        }
    }
    return cell;
}

int TicTacToeGrid::chooseCell(double care) const {
    // With a care of 0.9, about one move in ten is random and may miss a win or a block.
    if (Random::next() > care) {
        return anyOf(blankCells());
    }
    for (const int side : {OPPONENT_SIDE, PLAYER_SIDE}) { // win, or else block
        if (const std::optional<int> cell = cellThatCompletes(side)) {
            return *cell;
        }
    }
    if (Random::next() > CENTRE_NEGLECT && matrix[CENTRE] == BLANK) {
        return CENTRE;
    }
    const std::vector<int> freeCorners = cellsHolding(*this, CORNERS, BLANK);
    // With the player on 0 and 8 and the computer on 4, a corner is passed over for 7, the highest
    // blank, which threatens 1-4-7 and forces a reply.
    const bool fearsFork =
        cellsHolding(*this, CORNERS, PLAYER_SIDE).size() == 2 && matrix[CENTRE] == OPPONENT_SIDE;
    return freeCorners.empty() || fearsFork ? blankCells().back() : anyOf(freeCorners);
}

} // namespace zorvane
