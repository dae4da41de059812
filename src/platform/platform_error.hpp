// The reasons for which a program gives up with one line on standard error.
#pragma once

#include <stdexcept>

namespace zorvane {

// The machine lacks something that the game cannot do without. Exit status 1.
class PlatformError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// The program was asked for something that makes no sense. Exit status 2.
class UsageError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

} // namespace zorvane
