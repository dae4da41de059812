// Tic-tac-toe: six rounds against one member, with a point for every line of three.
#pragma once

#include "challenges/board_challenge.hpp"
#include "challenges/tic_tac_toe_grid.hpp"

namespace zorvane {

class TicTacToeChallenge : public BoardChallenge {
public:
    TicTacToeChallenge();

    void init() override;

    TicTacToeGrid grid;

private:
    Clip& tile(int cell) const { return board.child("t" + std::to_string(cell)); }
    void initGame();
    void switchTurn();

    void onClickDown(const Event& event) override;
    void handleAI();
    void place(int cell);
    void onTilePlaced();
    void scoreChain();
    void resetField();
    void handleRoundOver();

    ResultLines resultLines() const override;
    void checkAchievements() const override;

    int round = 0;
    bool canPlace = true;
    int row = 0; // the player's lines since the computer's last
    bool hasRow = false;
};

} // namespace zorvane
