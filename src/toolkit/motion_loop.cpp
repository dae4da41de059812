/*
 * Swings one property around a base value by a fixed step per update, reversing past the gap on
 * either side.
 */
#include "toolkit/motion_loop.hpp"

namespace zorvane {

MotionLoop::MotionLoop(DisplayObject& object, int frames, Property property, double baseValue, double gap,
                       int direction)
    : Ticker(CONTEXT), object(&object), property(property), originalValue(baseValue), gap(gap),
      factor(gap / frames), multiplier(direction) {
    setProperty(object, property, baseValue);
}

void MotionLoop::stopWithoutMotion() {
    if (object) {
        setProperty(*object, property, originalValue);
    }
    stop();
}

void MotionLoop::update() {
    if (!object) {
        stop();
        return;
    }
    const double value = getProperty(*object, property) + factor * multiplier;
    setProperty(*object, property, value);
    // The comparison is strict and follows the write, so the value overshoots: rising from base 0
    // with gap 10 and 4 frames, steps of 2.5 reach 12.5 before turning back.
    if (value > originalValue + gap) {
        multiplier = -1;
    } else if (value < originalValue - gap) {
        multiplier = 1;
    }
}

} // namespace zorvane
