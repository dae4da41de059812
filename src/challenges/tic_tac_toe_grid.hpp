// The nine cells of tic-tac-toe, and how the computer chooses among them.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace zorvane {

struct TicTacToeGrid {
    static constexpr int CELLS = 9;
    static constexpr int BLANK = 0;
    using Chain = std::array<int, 3>; // the cells of a line

    std::vector<Chain> completedChains() const;
    std::vector<int> blankCells() const;
    // The computer's move. `care` is the share of its moves that it thinks about.
    int chooseCell(double care) const;

    std::array<int, CELLS> matrix{}; // row by row: the side that has marked the cell, or `BLANK`

private:
    std::optional<int> cellThatCompletes(int side) const;
};

} // namespace zorvane
