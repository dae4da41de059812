// Makes a pressed thing shrink and spring back.
#pragma once

#include "runtime/display_object.hpp"

namespace zorvane::Feedback {

enum Kind { PRESS = 1 };

// Takes `strength` off both scales. A guarded feedback is skipped, with its call, while another one runs.
void playFeedback(DisplayObject& object, Kind kind = PRESS, bool guard = false, double strength = 0.5,
                  double seconds = 0.5, Callback<> onComplete = {});
bool isPerforming();

} // namespace zorvane::Feedback
