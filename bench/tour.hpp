// A player who visits every screen and plays every game.
#pragma once

#include "drive/driver.hpp"
#include "shell/screen_id.hpp"

namespace zorvane {

class Tour {
public:
    struct Game {
        std::string name;
        bool isChallenge;
        int id;
    };

    explicit Tour(Driver& driver) : driver(driver) {}

    static std::vector<Game> games();

    // Every screen outside the games, and the windows.
    void visitScreens();
    // Plays for so many ticks, starting again whenever the game ends. Then it stops in the middle of play.
    void play(const Game& game, int ticks);
    void returnToTitle();
    // Waits for toasts to go, on a screen that looks the same whatever has been won.
    void rest();

    // What the present tick belongs to.
    std::string place;
    bool isInPlay = false;
    // Called after the tour has changed the game behind the player's back, as it does to dress the cast for
    // each game, so that a measure can leave that out: a player makes those choices in the shop, a save each.
    std::function<void()> afterSettingUp = [] {};

private:
    void visit(const std::string& name, ScreenId screen);
    void scroll();
    void visitWindows();
    void visitTournament();
    void dressFor(const Game& game);
    int playMinigame(int id, int ticks);
    int playChallenge(int id, int ticks);
    int playWhile(const std::function<bool()>& goesOn, const std::function<void()>& act, int ticks);

    Driver& driver;
    std::mt19937 whim{1};
};

} // namespace zorvane
