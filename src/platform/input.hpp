// What the player and the system can do to the game, free of the machine's own terms.
#pragma once

#include "platform/geometry.hpp"

namespace zorvane {

enum class Key { Left, Right, Up, Down, Dash, Jump };

struct InputEvent {
    enum class Kind { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp, Tilt, Activate, Deactivate };

    Kind kind;
    int finger = 0;   // not negative; the mouse is finger 0
    Point position{}; // in design points
    Key key{};
    double tilt = 0; // acceleration along the device's x axis in g; positive with the left edge down
};

} // namespace zorvane
