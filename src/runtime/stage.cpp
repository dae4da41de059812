/*
 * Passes input on to the display tree, advances it tick by tick and gathers what is to be drawn.
 * Input goes through fingers and keys, tick moves time and animation on, and compose reads the
 * result into a scene. A second tree, above, is drawn after the stage's own and asked first for
 * presses. The constructor publishes the stage for stage() and the destructor withdraws it.
 */
#include "runtime/stage.hpp"

#include "platform/clock.hpp"
#include "platform/device.hpp"
#include "runtime/clip.hpp"
#include "runtime/fingers.hpp"
#include "runtime/key_fingers.hpp"
#include "runtime/tween.hpp"

#include <algorithm>
#include <stdexcept>

namespace zorvane {

namespace {

constexpr double FORESIGHT = 800; // points around the screen

Stage* currentStage = nullptr;

Rect areaOf(const Quad& quad) {
    return quad.transform.apply(quad.bounds);
}

class Overlay : public DisplayObject {
public:
    Overlay() {
        isRoot = true;
        mouseEnabled = false;
    }
};

} // namespace

Stage& stage() {
    if (!currentStage) {
        throw std::logic_error("there is no stage");
    }
    return *currentStage;
}

Stage::Stage()
    : above(make<Overlay>()), fingers(std::make_unique<Fingers>(*this)),
      keys(std::make_unique<KeyFingers>(*this, *fingers)) {
    isRoot = true;
    currentStage = this;
}

Stage::~Stage() {
    Tween::killAll();
    Tween::advanceAll();
    Clip::suspendAll(false);
    above->removeChildren();
    removeChildren();
    // Cleared last, so that whatever runs while the children leave can still call stage().
    currentStage = nullptr;
}

Rect Stage::view() const {
    const Device& device = Device::current();
    const double height = WIDTH * device.screenHeight / device.screenWidth;
    const double shareAbove = align == Align::Bottom ? 1 : align == Align::Center ? 0.5 : 0;
    // A view 1000 high over a HEIGHT of 900 starts at 0, -50 or -100 for top, centre and bottom,
    // so the spare strip falls below, on both sides or above.
    return {0, (HEIGHT - height) * shareAbove, WIDTH, height};
}

Point Stage::mousePosition() const {
    return fingers->mousePosition();
}

DisplayObject& Stage::targetAt(Point point) {
    DisplayObject* target = above->pressTargetAt(point);
    target = target ? target : pressTargetAt(point);
    return target ? *target : *this;
}

void Stage::tick() {
    const Reprieve untilTheTickEnds;
    // Time moves first, so that what follows sees the new tick; enter-frame listeners come last
    // and find tweens and clips already advanced.
    Clock::advanceTick();
    dispatchEvent({.type = Event::ACCELEROMETER, .target = this, .acceleration = {keys->advanceTilt(), 0}});
    Tween::advanceAll();
    Clip::advanceAll();
    broadcastEnterFrame();
}

void Stage::handle(const InputEvent& input) {
    using enum InputEvent::Kind;
    const Reprieve untilHandled;
    switch (input.kind) {
    case FingerDown:
        return fingers->press(input.finger, input.position);
    case FingerMove:
        return fingers->move(input.finger, input.position);
    case FingerUp:
        return fingers->release(input.finger, input.position);
    case KeyDown:
        return keys->press(input.key);
    case KeyUp:
        return keys->release(input.key);
    case Tilt:
        return keys->setTilt(input.tilt);
    case Activate:
        return dispatchEvent({Event::ACTIVATE, this});
    case Deactivate:
        // The releases may never arrive while inactive, so keys and fingers are let go before
        // listeners are told.
        keys->forgetAll();
        fingers->cancelAll();
        return dispatchEvent({Event::DEACTIVATE, this});
    }
}

void Stage::compose(Scene& scene) const {
    scene.view = view();
    scene.background = color;
    scene.quads.clear();
    draw(scene.quads);
    above->draw(scene.quads);
    scene.upcoming.clear();
    foresee(scene.upcoming);

    // What is out of sight is no reason to draw again.
    const auto outOfSight = std::ranges::stable_partition(scene.quads, [&](const Quad& quad) {
        return areaOf(quad).intersection(quad.clip.value_or(scene.view)).intersects(scene.view);
    });
    // Moved out before the erase. The partition is stable because the order of the remaining quads
    // decides what covers what.
    std::ranges::move(outOfSight, std::back_inserter(scene.upcoming));
    scene.quads.erase(outOfSight.begin(), outOfSight.end());
    std::erase_if(scene.upcoming, [&](const Quad& quad) {
        // Plain colours have no artwork to prepare, and a drawing counts only near the view: x
        // from 0 to 600 is widened to -800 to 1400.
        return !quad.artwork || !areaOf(quad).intersects(scene.view.inflated(FORESIGHT));
    });
}

} // namespace zorvane
