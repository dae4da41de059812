// The hub of a running tournament: the table, each round's scores and pairings, and the button to play on.
#pragma once

#include "shell/screen_template.hpp"
#include "toolkit/speed_sampler.hpp"
#include "tournaments/pager.hpp"

namespace zorvane {

class ScoreHud;

class StandingsScreen : public ScreenTemplate {
public:
    StandingsScreen();

    void buildScreen() override;
    void destroyScreen() override;

private:
    void layOut();
    void fillTables();
    void addRoundBoards();
    void playEntry();

    void update();
    void setRound(int round);

    void startInput();
    void onPress(const Event& press);
    void onMove(const Event& move);
    void onRelease();

    void onNextRound();
    void finishLeaving();

    Pager pager; // a page is a round
    Clip& leftTable = child("leftTable");
    Clip& viewport = child("viewport"); // through which the right table is seen
    Clip& rightTable = child("viewport.rightTable");
    Clip& startBtn = child("startBtn");
    int captionRound = 0;
    std::optional<double> tableGrabOffset; // from the right table to the finger that drags it
    SpeedSampler tableSpeed;
    bool shouldDestroyTweening = false;
};

} // namespace zorvane
