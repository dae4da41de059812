// Walks over the clips below a container; the container itself is left as it is.
#pragma once

#include "runtime/display_object.hpp"

namespace zorvane::DynAnimation {

void stopAllAnimations(DisplayObject& container);
void deleteAllAnimations(DisplayObject& container);
// Among the direct children only.
bool hasChildCalled(const DisplayObject& container, std::string_view name);
void disableAllChildren(DisplayObject& container);

} // namespace zorvane::DynAnimation
