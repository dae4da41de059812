// A small notice that slides up from the bottom edge, stays a moment and slides away. It takes no presses.
#pragma once

#include "runtime/clip.hpp"

namespace zorvane {

class ToastFeedback : public Clip {
public:
    enum Icon {
        ORUVEL = 1,
        SKADDLE,
        FLIMMET,
        DRUMSTICKS,
        HAIR_HIGHLIGHT,
        LIP_RING,
        HAIR_COLOR,
        CHEST,
        GLASSES,
        SHIRTLESS,
        BEARD,
        PIZZA,
        SONG_HINT,
        EYEBROW_PIERCING
    };

    // An empty title keeps the one in the art, which announces a pet.
    ToastFeedback(int icon, std::string_view message, std::string_view title, double slideSeconds = 0.5);

private:
    void update();

    double slideTicks;
    int restTicks;
    int age = 0; // ticks
};

} // namespace zorvane
