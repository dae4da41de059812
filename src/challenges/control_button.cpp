#include "challenges/control_button.hpp"

namespace zorvane {

namespace {

const ClipClass<ControlButton> clipClass("ControlButton");

} // namespace

// These listeners stay out of the registry, so that no pause can make the button miss a finger's leaving.
ControlButton::ControlButton(const Symbol& symbol) : Clip(symbol) {
    mouseChildren = false;
    addEventListener(Event::TOUCH_BEGIN, {this, &ControlButton::addFinger});
    addEventListener(Event::TOUCH_OVER, {this, &ControlButton::addFinger});
    addEventListener(Event::TOUCH_END, {this, &ControlButton::removeFinger});
    addEventListener(Event::TOUCH_OUT, {this, &ControlButton::removeFinger});
}

void ControlButton::addFinger(const Event& event) {
    const bool wasHeld = isHeld();
    fingers.insert(event.touchId);
    if (!wasHeld) {
        gotoAndStop(PRESSED_FRAME);
        onPress();
    }
}

void ControlButton::removeFinger(const Event& event) {
    if (fingers.erase(event.touchId) > 0 && !isHeld()) {
        gotoAndStop(RELEASED_FRAME);
        onRelease();
    }
}

} // namespace zorvane
