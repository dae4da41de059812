/*
 * Builds an obstacle from one or two posts and remembers where each rests, so that a knock can be
 * undone. The knock slides and fades the posts inside the pipe, while the pipe itself can go on
 * scrolling; reset puts them back and makes it solid.
 */
#include "actors/pipe.hpp"

#include "app/main.hpp"
#include "runtime/tween.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {
namespace {

constexpr double KNOCK_POINTS = 70;
constexpr double KNOCK_SECONDS = 0.1;

void restore(Clip& half, int homeY) {
    // At turbo speed a pipe is recycled while it is still fading.
    Tween::killTweensOf(half);
    half.x = 0;
    half.y = homeY;
    half.alpha = 1;
}

} // namespace

Pipe::Pipe(Layout layout, double gap) : config(layout) {
    if (layout == HORIZIONTAL_SINGLE) {
        // A lone post rests at 0, which iniY1 already holds.
        singlePipe1 = addHalf(0);
        return;
    }
    // A gap of 300 puts the posts at 150 and -150, and the negative scale turns the second to face
    // the first.
    singlePipe1 = addHalf(gap / 2);
    singlePipe2 = addHalf(-gap / 2);
    singlePipe2->setScale(-1);
    iniY1 = static_cast<int>(singlePipe1->y);
    iniY2 = static_cast<int>(singlePipe2->y);
    if (layout == VERTICAL_DOUBLE) {
        rotation = 90;
    }
}

Ref<Clip> Pipe::addHalf(double halfY) {
    Clip& half = add<Clip>("actors/SinglePipe");
    half.gotoAndStop(SharedInterface::getSelectedItem(OBSTACLES) + 1);
    half.y = halfY;
    return &half;
}

void Pipe::destroy() {
    isSolid = false;
    Main::playSound(SND_MOUTH_POP);
    for (const Ref<Clip>& half : {singlePipe1, singlePipe2}) {
        if (half) {
            Tween::to(*half, KNOCK_SECONDS, {.x = by(KNOCK_POINTS), .alpha = 0});
        }
    }
}

void Pipe::reset() {
    isSolid = true;
    restore(*singlePipe1, iniY1);
    if (singlePipe2) {
        restore(*singlePipe2, iniY2);
    }
}

} // namespace zorvane
