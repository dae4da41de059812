// A strip of the player's world with their member, bird, monster and obstacle in it, as now selected.
#pragma once

#include "runtime/clip.hpp"

namespace zorvane {

class ShopPreview : public Clip {
public:
    explicit ShopPreview(const Symbol& symbol) : Clip(symbol) {}

    void redraw();
};

} // namespace zorvane
