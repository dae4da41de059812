// The grid of the eight minigames or of the sixteen challenges, with a lock on those not owned.
#pragma once

#include "shell/menu_screen.hpp"

namespace zorvane {

class GameSelectorScreen : public MenuScreen {
public:
    enum Tab { MINIGAMES_TAB = 1, CHALLENGES_TAB };

    // Outlives the screen, and also decides which container a game is launched in.
    static inline Tab targetScreen = MINIGAMES_TAB;
    // The shop's category for that tab.
    static int targetCategory();

    GameSelectorScreen();

    void buildScreen() override;
    void destroyScreen() override;

    int selectedIndex = 1; // the id of the game last confirmed

private:
    void onConfirmed(Clip& item, int number) override;

    int amountOfItens = 0;
};

} // namespace zorvane
