// The screen that hosts one game, with its heads-up display and the way through pause, restart and quit.
#pragma once

#include "minigames/boost.hpp"
#include "minigames/hosted_game.hpp"
#include "shell/screen_template.hpp"

namespace zorvane {

class GameContainer : public ScreenTemplate {
public:
    GameContainer();

    // ---- The display of the running minigame

    static void reportNewScore(int score);
    // The score last shown, which outlasts the container.
    static int getScore();
    static void setNewBoost(Boost boost, int amount);
    static int getBoostAmount();
    // Both show one less, down to 0; the first also bounces the icon.
    static void decreaseBoost();
    static void updateBoostDisplay();
    static Clip& btnBoost();
    // Lets the game show through.
    static void setHudAsOpaque();
    // The score, the boost's icon and amount, and the pause button.
    static Clip& hud();

    // ---- The application's calls, in their order

    void buildScreen() override;
    virtual void createGameInstance(int id);
    virtual void startGame();
    void handleDestroyAction();

    Ref<HostedGame> currentGame;

protected:
    // For a container with art of its own, which sets `btnPause` when it builds.
    GameContainer(std::string_view symbolName, std::string_view context);

    // Puts the game beneath everything else, and initialises it.
    void host(int id, Ref<HostedGame> game);
    virtual void resetScoreIndicator();
    // A quit has covered the screen.
    virtual void onGameHidden();

    int selectedGameIndex = 0; // the game's id
    Clip* btnPause = nullptr;

private:
    void pauseGame();
    void resumeGame();
    void restartGame();
    void quitGame();
    void handleRestartAction();
    void getRidOfThePauseMenu();

    WeakRef<Clip> pauseMenu;
};

} // namespace zorvane
