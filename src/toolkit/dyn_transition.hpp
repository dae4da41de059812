// The fade through a solid colour that hides a change of scene. Its cover takes every press.
#pragma once

#include "runtime/display_object.hpp"

namespace zorvane::DynTransition {

// Half the time to cover the screen, then `onCovered`, and half the time to clear it.
void performFadingTransition(DisplayObject& parent, double seconds, Callback<> onCovered,
                             Callback<> onComplete, Color color = 0x000000);
// Only the second half: a flash.
void performFadingTransitionWithoutInitialTween(DisplayObject& parent, double seconds, Callback<> onComplete,
                                                Color color = 0x000000);
// Takes every cover away without its calls, as is needed after killing all tweens in the middle of a fade.
void disposeFadingTransition();
// True until the last fade's `onComplete` has returned. Fades that overlap each run their own course.
bool isPerforming();

} // namespace zorvane::DynTransition
