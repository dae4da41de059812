// The mount under a band member: a frame for each skin, and an animation that loops over its state.
#pragma once

#include "runtime/clip.hpp"

namespace zorvane {

class Bird : public Clip {
public:
    enum State { STATE_FLYING = 1, STATE_DIZZY, STATE_DEAD, STATE_SHOOT, STATE_BOOSTING };

    explicit Bird(const Symbol& symbol = Symbol::load("actors/Bird"));

    // Shows a skin, which is the bird's index plus 1, and sets it moving.
    void changeFrame(int skin);
    // Restarts nothing when the bird is in that state already.
    void setState(State newState = STATE_FLYING);

    // The animation of the current skin.
    Clip& birdInstance() const { return child("birdInstance"); }

    State state = STATE_FLYING; // change it through `setState`
    Clip& hitBox = child("hitBox");

private:
    void animate();
    void resetState();
};

} // namespace zorvane
