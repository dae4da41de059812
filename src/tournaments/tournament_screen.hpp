// The picker: a board for each tournament unlocked so far, its prizes and trophy, and the button to start it.
#pragma once

#include "shell/screen_template.hpp"
#include "tournaments/pager.hpp"

namespace zorvane {

class TournamentScreen : public ScreenTemplate {
public:
    TournamentScreen();

    void buildScreen() override;
    void destroyScreen() override;

private:
    void layOut();
    void addBoards();
    void playEntry();

    void update();
    void updatePageData(int page);

    void startInput();
    void onPress(const Event& press);
    void onMove(const Event& move);
    void onRelease(const Event& release);

    void finishLeaving();

    Pager pager;
    Clip& infoBox = child("infoBox");
    Clip& startBtn = child("startBtn");
    double infoBoxHomeY = 0;
    double startBtnHomeY = 0;
    int currentlyActivePage = 0; // the one whose prizes are shown
};

} // namespace zorvane
