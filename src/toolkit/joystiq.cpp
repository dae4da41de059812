/*
 * Follows the finger that first touches the stick and turns its offset into speed. The stage
 * listeners claim a touch by its id, aim the knob as it moves, and on its end clear the id and
 * centre the knob, so that another touch can be claimed.
 */
#include "toolkit/joystiq.hpp"

#include "runtime/stage.hpp"
#include "toolkit/dyn_event.hpp"

namespace zorvane {

namespace {

const ClipClass<Joystiq> clipClass("Joystiq");

} // namespace

Joystiq::Joystiq(const Symbol& symbol) : Clip(symbol) {
    // Touches on the knob or the ring then report the stick itself, which onTouchBegin compares
    // with.
    mouseChildren = false;
}

void Joystiq::activate() {
    letGo();
    DynEvent::addEventListener(stage(), Event::TOUCH_BEGIN, {this, &Joystiq::onTouchBegin});
    DynEvent::addEventListener(stage(), Event::TOUCH_MOVE, {this, &Joystiq::onTouchMove});
    DynEvent::addEventListener(stage(), Event::TOUCH_END, {this, &Joystiq::onTouchEnd});
}

void Joystiq::deactivate() {
    DynEvent::removeEventListener(stage(), Event::TOUCH_BEGIN, {this, &Joystiq::onTouchBegin});
    DynEvent::removeEventListener(stage(), Event::TOUCH_MOVE, {this, &Joystiq::onTouchMove});
    DynEvent::removeEventListener(stage(), Event::TOUCH_END, {this, &Joystiq::onTouchEnd});
}

void Joystiq::onTouchBegin(const Event& event) {
    if (event.target == this && !activeTouchID) {
        activeTouchID = event.touchId;
        aim(globalToLocal(event.position));
    }
}

void Joystiq::onTouchMove(const Event& event) {
    if (event.touchId == activeTouchID) {
        aim(globalToLocal(event.position));
    }
}

void Joystiq::onTouchEnd(const Event& event) {
    if (event.touchId == activeTouchID) {
        letGo();
    }
}

void Joystiq::letGo() {
    activeTouchID.reset();
    aim({});
}

void Joystiq::aim(Point targetPoint) {
    // With a maxDistance of 80, a finger at (120, 160) is 200 away, so the knob stops at (48, 64)
    // and speed is (0.6, 0.8).
    const Point knob = targetPoint.length() > maxDistance ? targetPoint.withLength(maxDistance) : targetPoint;
    innerCircle.setPosition(knob);
    speed = {knob.x / maxDistance, knob.y / maxDistance};
}

} // namespace zorvane
