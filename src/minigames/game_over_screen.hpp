// The screen after a minigame: counts the score up, records a new best, pays, and offers sharing and a retry.
#pragma once

#include "shell/screen_template.hpp"

namespace zorvane {

class GameOverScreen : public ScreenTemplate {
public:
    GameOverScreen();

    void buildScreen() override;

    int newScore = 0;
    int bestScore = 0;

private:
    void layOut();
    void onCountFinished();
    void recordBestScore();
    void payCoins();
    void reveal();
    void finishBuilding();
    void onClick(const Event& event);

    Clip& board = child("board");
    Clip& btnRetry = child("btnRetry");
    Clip& newLbl = board.child("newLbl");
    Clip& coinsIcon = board.child("coinsIcon");
};

} // namespace zorvane
