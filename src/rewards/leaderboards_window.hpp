// The gallery: seven pages of best scores, wins, statistics, collected things and trophies.
#pragma once

#include "shell/modal_window.hpp"

namespace zorvane {

class LeaderboardsWindow : public ModalWindow {
public:
    LeaderboardsWindow();

private:
    void setFrame(int page);
    void onLeaderClick(const Event& click);

    void printHighScores();
    void printWins();
    void printWinsPartDos();
    void printStats();
    void printShopPartOne();
    void printShopPartDos();
    void printTournamentData();

    // Each takes a range of indexes, up to but without `end`.
    void printChallenges(int first, int end);
    void printCategories(std::string_view field, int first, int end);
};

} // namespace zorvane
