// The reasons for which a program gives up, with one line on standard error.
#pragma once

#include <functional>
#include <stdexcept>

namespace zorvane {

// The machine lacks something that the game cannot do without.
struct PlatformError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The program was asked for something that makes no sense.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs a program's body and answers its exit status: 0, or 2 after a UsageError, or 1 after any other.
int runReportingErrors(const std::function<void()>& body);

} // namespace zorvane
