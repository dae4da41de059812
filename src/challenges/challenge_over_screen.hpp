// The result of a challenge outside a tournament: the final score and three lines, each counted up and paid.
#pragma once

#include "challenges/match.hpp"
#include "shell/screen_template.hpp"

namespace zorvane {

class ChallengeOverScreen : public ScreenTemplate {
public:
    ChallengeOverScreen();

    void buildScreen() override;

    // A line's label, with what each unit pays where that is worth telling: "Goals (x3)".
    static std::string captionOf(const ResultLine& line);

    int totalCoins = 0; // of the lines shown so far

private:
    void layOut();
    void showHeader();
    void setHud();
    Clip& item(int line) const;
    bool isCompact() const;

    void showLine(int line);
    void triggerScoreUpdate(int line);
    void finishUpdate(int line);
    void finishBuildProcess();
    void advanceAdvertising();

    void handleClick(const Event& event);
    void showRetryBtnOnSmallScreens();
    void finishShifting();
    void restoreScreenState();

    ResultLines lines;
    std::array<double, 3> lineY{}; // where the lines belong
    bool isShifting = false;       // the lines are making room for the retry button
};

} // namespace zorvane
