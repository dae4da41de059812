// The whole game, with the steps that tests of the minigames share.
#pragma once

#include "minigames/game_container.hpp"
#include "minigames/players.hpp"
#include "state/shared_interface.hpp"
#include "support/game_test.hpp"

namespace zorvane {

class MinigameTest : public GameTest {
protected:
    void choose(int category, int product) {
        game->perform([&] {
            Main::shopManager->selectProduct(
                Main::shopManager->categories[category].productVector[product].label);
        });
    }

    void launch(int minigame, Boost boost = NO_BOOST) {
        choose(BOOSTS, boost);
        game->launchMinigame(minigame);
    }

    void beginPlay(const MinigamePlayer& player) {
        if (!player.timesFirstTap) {
            game->tap(OPEN_SKY);
        }
    }

    MinigameSketch& sketch() const { return the<MinigameSketch>(); }
    bool isPlaying() const { return screenId() == ScreenId::GAME_CONTAINER; }

    // Lets a player act on every tick until the condition holds. False when the game ends or time runs out.
    bool playUntil(decltype(MinigamePlayer::play) act, const std::function<bool()>& condition,
                   int ticks = 7200) {
        for (; ticks > 0 && isPlaying() && !condition(); --ticks) {
            if (act) {
                act(*game, sketch());
            }
            game->wait();
        }
        return condition();
    }

    // Ends the game, and waits until the result has been counted and paid.
    bool lose(decltype(MinigamePlayer::lose) act = nullptr) {
        playUntil(act, [&] { return !isPlaying(); });
        game->wait(120);
        return screenId() == ScreenId::GAME_OVER_SCREEN;
    }

    static bool hasAward(int id) {
        return std::ranges::find(SharedInterface::awards, id, &Award::id)->unlocked;
    }
};

} // namespace zorvane
