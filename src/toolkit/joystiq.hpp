// An on-screen stick: a knob that follows one finger within a ring.
#pragma once

#include "runtime/clip.hpp"

namespace zorvane {

class Joystiq : public Clip {
public:
    explicit Joystiq(const Symbol& symbol = Symbol::load("toolkit/Joystiq"));

    // Starts from rest, since a finger may have lifted unheard while it was off.
    void activate();
    // The knob stays where it is, and so does the deflection.
    void deactivate();

    Point speed; // the deflection, -1 to 1 on each axis; down and right are positive

private:
    void onTouchBegin(const Event& event);
    void onTouchMove(const Event& event);
    void onTouchEnd(const Event& event);
    void letGo();
    void aim(Point targetPoint);

    Clip& innerCircle = child("innerCircle");
    double maxDistance = std::trunc(child("outerCircle").width() / 2);
    std::optional<int> activeTouchID;
};

} // namespace zorvane
