// The switches for sound, music and alerts, and the ways to share, follow and rate the game.
#pragma once

#include "shell/menu_screen.hpp"

namespace zorvane {

class SettingsScreen : public MenuScreen {
public:
    enum Option { SOUND = 1, MUSIC, ALERTS, SHARE, FOLLOW, RATE };

    SettingsScreen();

    void buildScreen() override;
    void destroyScreen() override;

private:
    void showSwitches();
    void setState(Option option, bool isOn, int onFrame);
    void onConfirmed(Clip& option, int number) override;
};

} // namespace zorvane
