// Silences standard error for a moment: drivers print pages of complaints while they search a machine
// that has no display or no sound device.
#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace zorvane {

class MutedErrors {
public:
    MutedErrors() {
        const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(sink, STDERR_FILENO);
        ::close(sink);
    }
    MutedErrors(const MutedErrors&) = delete;
    MutedErrors& operator=(const MutedErrors&) = delete;
    ~MutedErrors() {
        ::dup2(original, STDERR_FILENO);
        ::close(original);
    }

private:
    int original = ::dup(STDERR_FILENO);
};

} // namespace zorvane
