// A simple player for each minigame. It looks at the screen, as a person would, and acts through input alone.
#pragma once

#include "drive/driver.hpp"
#include "minigames/minigame_sketch.hpp"

#include <ostream>

namespace zorvane {

struct MinigamePlayer {
    const char* name;
    int minigame;
    // Called before every tick, from the first tap on.
    void (*play)(Driver& driver, const MinigameSketch& game);
    // The same, for a game that is not lost by doing nothing.
    void (*lose)(Driver& driver, const MinigameSketch& game) = nullptr;
    // Where the first tap is a move like any other, the player picks its moment.
    bool timesFirstTap = false;
    // The same at its keenest, where that differs: as a player who cannot stop tapping.
    void (*keen)(Driver& driver, const MinigameSketch& game) = nullptr;

    friend std::ostream& operator<<(std::ostream& out, const MinigamePlayer& player) {
        return out << player.name;
    }
};

inline constexpr Point OPEN_SKY{384, 700}; // no button is here

const std::vector<MinigamePlayer>& minigamePlayers();

} // namespace zorvane
