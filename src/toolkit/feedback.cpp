#include "toolkit/feedback.hpp"

#include "runtime/tween.hpp"
#include "toolkit/transformable_object.hpp"

namespace zorvane::Feedback {

namespace {

struct Press {
    WeakRef<DisplayObject> object;
    Point restScale;
    WeakRef<Tween> tween;

    bool isRunning() const { return object && tween && tween->isActive(); }
};

std::vector<Press> presses; // oldest first
bool hasEnded = true;       // the feedback that ended last ended after the last one began

// An object that is still springing back is not at its true size.
Point restScaleOf(const DisplayObject& object) {
    if (const auto* transformable = dynamic_cast<const TransformableObject*>(&object)) {
        return {transformable->iniScaleX, transformable->iniScaleY};
    }
    for (const Press& press : presses) {
        if (press.object.get() == &object) {
            return press.restScale;
        }
    }
    return {object.scaleX, object.scaleY};
}

} // namespace

void playFeedback(DisplayObject& object, Kind, bool guard, double strength, double seconds,
                  Callback<> onComplete) {
    if (guard && isPerforming()) {
        return;
    }
    std::erase_if(presses, [](const Press& press) { return !press.isRunning(); });
    const Point rest = restScaleOf(object);
    // Shrinks from where it is, so a press during the return dips deeper, and still ends at the rest scale.
    object.scaleX -= strength;
    object.scaleY -= strength;
    hasEnded = false;
    const auto tween = Tween::to(object, seconds,
                                 {.scaleX = rest.x, .scaleY = rest.y, .onComplete = [onComplete] {
                                      hasEnded = true; // whichever feedback it was, and others may still run
                                      onComplete();
                                  }});
    presses.push_back({&object, rest, tween});
}

void settle(DisplayObject& object) {
    for (const Press& press : presses) {
        if (press.isRunning() && press.object.get() == &object) {
            press.tween->kill();
            object.scaleX = press.restScale.x;
            object.scaleY = press.restScale.y;
        }
    }
}

bool isPerforming() {
    // A killed feedback never ends, which must not block every guarded press for good.
    return !hasEnded && std::ranges::any_of(presses, &Press::isRunning);
}

} // namespace zorvane::Feedback
