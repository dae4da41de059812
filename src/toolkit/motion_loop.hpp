// Makes a property pulse around a value, tick by tick, until it is stopped or the object is gone.
//
//     pulse = make<MotionLoop>(button, 5, Property::ScaleX, 1, 0.05);
#pragma once

#include "runtime/tween.hpp"
#include "toolkit/ticker.hpp"

namespace zorvane {

class MotionLoop : public Ticker {
public:
    static constexpr DynEvent::Context CONTEXT = "MLOOP";

    // It takes `frames` ticks from the base value to `gap` away from it.
    MotionLoop(DisplayObject& object, int frames, Property property, double baseValue, double gap,
               int direction = 1);
    // Also returns to the base value.
    void stopWithoutMotion();

private:
    void update() override;

    WeakRef<DisplayObject> object;
    Property property;
    double originalValue;
    double gap;
    double factor;
    int multiplier;
};

} // namespace zorvane
