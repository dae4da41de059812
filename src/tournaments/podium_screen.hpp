// The ceremony for a player who finished in the top three: the podium, the trophy and the prize.
#pragma once

#include "challenges/tournament.hpp"
#include "shell/screen_template.hpp"

namespace zorvane {

class Pipe;

class PodiumScreen : public ScreenTemplate {
public:
    PodiumScreen();

    void buildScreen() override;
    void destroyScreen() override;

    const Tournament tournament; // as it ended

private:
    void setUpHud();
    void setUpPlane();

    void raisePlace(int place, int member, Pipe& pipe);
    void labelPlace(int place, Point centre);
    void presentTrophy(Point winner);
    void presentPrize(double delay);
    void returnTopBar();

    void payPrize();
    void finishCeremony();
    void flyPlane();
    void onShareClicked(const Event& click);

    Clip& plane = child("bird");
};

} // namespace zorvane
