// An on-screen control that is held for as long as any finger or key is on it.
#pragma once

#include "runtime/clip.hpp"

#include <set>

namespace zorvane {

class ControlButton : public Clip {
public:
    static constexpr int RELEASED_FRAME = 1;
    static constexpr int PRESSED_FRAME = 3;

    explicit ControlButton(const Symbol& symbol);

    bool isHeld() const { return !fingers.empty(); }

    Callback<> onPress;   // the first finger has arrived
    Callback<> onRelease; // the last one has left

private:
    void addFinger(const Event& event);
    void removeFinger(const Event& event);

    std::set<int> fingers;
};

} // namespace zorvane
