// One place of the surprise window: a chest and its button, or the prize that it held.
#pragma once

#include "runtime/clip.hpp"
#include "toolkit/motion_loop.hpp"

namespace zorvane {

class ChestSlot : public Clip {
public:
    // Also the frames of the button.
    enum State { LOCKED = 1, READY, OPENED };

    explicit ChestSlot(const Symbol& symbol);

    // Shows a chest, by its index, at rest.
    void show(int index);
    // Brings the button up to date with the player's stars.
    void updateButton();
    State state() const { return static_cast<State>(button.currentFrame()); }

    // Bursts the chest open. The prize is granted part of the way through, and then `onOpened` runs.
    void open(Callback<> onOpened);
    void refuse();

private:
    void showPrize();
    void grantPrize(const Callback<>& onOpened);
    void hideBurst();
    void setPulsing(bool isPulsing);

    Clip& surpriseIcon = child("surpriseIcon");
    Clip& box = child("box");
    Clip& button = child("button");
    Clip& boom = child("boom");
    const double buttonY = button.y;
    std::vector<Ref<MotionLoop>> motions;
    int chest = 0;
};

} // namespace zorvane
