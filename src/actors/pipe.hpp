// An obstacle in the player's skin: one post, or two facing each other across a gap.
#pragma once

#include "runtime/clip.hpp"

namespace zorvane {

class Pipe : public Clip {
public:
    // Named after the way they scroll.
    enum Layout {
        HORIZONTAL_DOUBLE = 1, // a standing and a hanging half, the gap centred on the origin
        VERTICAL_DOUBLE,       // the same on its side
        HORIZIONTAL_SINGLE,    // a standing half, its mouth at the origin
    };

    explicit Pipe(Layout layout, double gap = 0);

    // Knocks it aside until it is reset.
    void destroy();
    void reset();

    const Layout config;
    // Each is an "actors/SinglePipe" with a `hitBox`. A single pipe has no second half.
    Ref<Clip> singlePipe1;
    Ref<Clip> singlePipe2;
    bool isSolid = true;

private:
    Ref<Clip> addHalf(double halfY);

    int iniY1 = 0;
    int iniY2 = 0;
};

} // namespace zorvane
