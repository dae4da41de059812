// Switches an object's response to presses, and brings it to the front.
#pragma once

#include "runtime/display_object.hpp"

namespace zorvane::DisplaySettings {

inline void disableMouseInteraction(DisplayObject& object) {
    object.mouseEnabled = object.mouseChildren = false;
}

inline void enableMouseInteraction(DisplayObject& object) {
    object.mouseEnabled = object.mouseChildren = true;
}

inline void moveChildForward(DisplayObject& object) {
    if (DisplayObject* parent = object.parent()) {
        parent->addChild(&object);
    }
}

} // namespace zorvane::DisplaySettings
