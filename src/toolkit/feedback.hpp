// Makes a pressed thing shrink and spring back.
#pragma once

#include "runtime/display_object.hpp"

namespace zorvane::Feedback {

enum Kind { PRESS = 1 };

// Takes `strength` off both scales. A guarded feedback is skipped, with its call, while another one runs.
void playFeedback(DisplayObject& object, Kind kind = PRESS, bool guard = false, double strength = 0.5,
                  double seconds = 0.5, Callback<> onComplete = {});
// Ends the object's feedback at once, at its true size and without its call.
void settle(DisplayObject& object);
// From the start of a feedback until the end of any feedback.
bool isPerforming();

} // namespace zorvane::Feedback
