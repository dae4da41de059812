// A spinning coin to collect.
#pragma once

#include "runtime/clip.hpp"

namespace zorvane {

class Coin : public Clip {
public:
    static constexpr Point CENTER{129, 114.5}; // of the drawing, from the clip's origin

    explicit Coin(const Symbol& symbol = Symbol::load("actors/Coin"));

    // Hides it until it is reset.
    void destroy();
    void reset();

    bool isSolid = true;

    // For the games' own bookkeeping.
    int metaIndex = -1;
    int lifeSpan = 0; // ticks
};

} // namespace zorvane
