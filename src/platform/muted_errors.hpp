// Silences standard error for a moment: drivers print pages of complaints while they search a machine
// that has no display or no sound device. The game's own warnings still get through.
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
