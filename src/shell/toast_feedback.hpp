// A small notice that slides up from the bottom edge, stays a moment and slides away. It takes no presses.
#pragma once

#include "runtime/clip.hpp"
#include "runtime/timer.hpp"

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
    ToastFeedback(int icon, std::string_view message, std::string_view title);

    void show(double seconds);
};

} // namespace zorvane
