/*
 * Runs a callback and turns the exceptions it throws into a logged message and an exit status.
 */
#include "platform/platform_error.hpp"

#include "platform/log.hpp"

#include <cstdlib>

namespace zorvane {

int runReportingErrors(const std::function<void()>& body) {
    constexpr int EXIT_BAD_USAGE = 2;
    try {
        body();
        return EXIT_SUCCESS;
    } catch (const UsageError& error) {
        // UsageError is a std::exception too, so its handler has to come first.
        Log::warn(error.what());
        return EXIT_BAD_USAGE;
    } catch (const std::exception& error) {
        Log::warn(error.what());
        return EXIT_FAILURE;
    }
}

} // namespace zorvane
