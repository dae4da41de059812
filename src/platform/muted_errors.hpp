// Silences standard error for a moment, in the whole process: the display's drivers print complaints while
// they search a machine that has none. So it is only for the few milliseconds in which the window opens its
// display, at the start before the game is built. The game's own warnings still get through.
#pragma once

#include <string_view>

namespace zorvane {

// Those that overlap, on any threads, share one silence, which ends with the last of them.
class MutedErrors {
public:
    MutedErrors();
    MutedErrors(const MutedErrors&) = delete;
    MutedErrors& operator=(const MutedErrors&) = delete;
    ~MutedErrors();

    // Writes to standard error as it was before any silence.
    static void writeThrough(std::string_view text);
};

} // namespace zorvane
