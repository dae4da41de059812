/*
 * Stores a clip's placement in the ini fields and later writes it back, either at once or through
 * a tween. Being placed saves it first, through onPlaced(), and a further saveProperties()
 * replaces what the later returns aim at.
 */
#include "toolkit/transformable_object.hpp"

#include "runtime/tween.hpp"

namespace zorvane {

namespace {

const ClipClass<TransformableObject> clipClass("TransformableObject");

} // namespace

TransformableObject::TransformableObject(const Symbol& symbol) : Clip(symbol) {}

void TransformableObject::saveProperties() {
    iniX = x;
    iniY = y;
    iniScaleX = scaleX;
    iniScaleY = scaleY;
    iniRotation = rotation;
    iniAlpha = alpha;
    iniVisible = visible;
}

void TransformableObject::resetAllProperties() {
    x = iniX;
    y = iniY;
    scaleX = iniScaleX;
    scaleY = iniScaleY;
    rotation = iniRotation;
    alpha = iniAlpha;
    visible = iniVisible;
}

void TransformableObject::tweenToInitialState(double seconds, Ease ease, Callback<> onComplete) {
    // Visibility is a switch that the tween below does not carry, so it is set first, or a hidden
    // clip would glide unseen. The saved iniVisible plays no part here, unlike in
    // resetAllProperties().
    visible = true;
    Tween::to(*this, seconds,
              {.x = iniX,
               .y = iniY,
               .scaleX = iniScaleX,
               .scaleY = iniScaleY,
               .rotation = iniRotation,
               .alpha = iniAlpha,
               .ease = ease,
               .onComplete = std::move(onComplete)});
}

// The target values are read once, at the call, so later movement of the other object is not
// followed. Its visibility is not copied.
void TransformableObject::tweenToObjectState(const DisplayObject& other, double seconds, Ease ease,
                                             Callback<> onComplete) {
    Tween::to(*this, seconds,
              {.x = other.x,
               .y = other.y,
               .scaleX = other.scaleX,
               .scaleY = other.scaleY,
               .rotation = other.rotation,
               .alpha = other.alpha,
               .ease = ease,
               .onComplete = std::move(onComplete)});
}

} // namespace zorvane
