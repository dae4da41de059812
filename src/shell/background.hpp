// The backdrop of the menus, in the player's theme. It takes no presses.
#pragma once

#include "runtime/clip.hpp"

namespace zorvane {

class Background : public Clip {
public:
    explicit Background(const Symbol& symbol = Symbol::load("shell/Background"));

    // Shows the selected theme, or the first while the catalogue has none yet.
    void update();
};

} // namespace zorvane
