// Lines on standard error.
#pragma once

#include <string_view>

namespace zorvane::Log {

// Something that whoever runs the game should know.
void warn(std::string_view line);
// A developer's note, shown only when the environment sets ZORVANE_TRACE.
void trace(std::string_view line);

} // namespace zorvane::Log
