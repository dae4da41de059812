// The four ways to play: minigames, challenges, the hourly bonus wheel and tournaments.
#pragma once

#include "runtime/timer.hpp"
#include "shell/menu_screen.hpp"

namespace zorvane {

class GameMenu : public MenuScreen {
public:
    enum Option { OPT_MINIGAMES = 1, OPT_CHALLENGES, OPT_BONUS, OPT_TOURNAMENTS };

    GameMenu();

    void buildScreen() override;
    void destroyScreen() override;

private:
    void setOption(Option option, bool isOpen);

    void startBonusWait();
    void onDateGot();
    void onDateError();
    void decreaseTime();
    void updateDisplay();
    TextField& timerText() const;

    void onConfirmed(Clip& option, int number) override;
    void handleSelection(int option);
    void handlePopUp(int option);

    Ref<Timer> countdown;
    int secondsLeft = 0; // until the wheel may be spun
};

} // namespace zorvane
