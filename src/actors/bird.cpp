#include "actors/bird.hpp"

#include <array>

namespace zorvane {
namespace {

const ClipClass<Bird> clipClass("Bird");

struct Loop {
    int first;
    int last;
};

// The frames of `birdInstance`, by state.
constexpr std::array<Loop, 5> LOOPS{{{1, 16}, {17, 32}, {33, 48}, {49, 54}, {55, 66}}};

const Loop& loopOf(Bird::State state) {
    return LOOPS.at(state - Bird::STATE_FLYING);
}

} // namespace

Bird::Bird(const Symbol& symbol) : Clip(symbol) {}

void Bird::changeFrame(int skin) {
    birdInstance().stop(); // or the skin that leaves would go on rewinding the new one
    gotoAndStop(skin);
    animate();
}

void Bird::setState(State newState) {
    if (state != newState) {
        state = newState;
        animate();
    }
}

void Bird::animate() {
    for (const Loop& loop : LOOPS) {
        birdInstance().addFrameScript(loop.last, {this, &Bird::resetState});
    }
    resetState();
}

void Bird::resetState() {
    birdInstance().gotoAndPlay(loopOf(state).first);
}

} // namespace zorvane
