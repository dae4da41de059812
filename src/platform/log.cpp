/*
 * Writes prefixed lines through MutedErrors; notes for developers go the same way when wanted.
 */
#include "platform/log.hpp"

#include "platform/muted_errors.hpp"

#include <cstdlib>
#include <string>

namespace zorvane::Log {

void warn(std::string_view line) {
    MutedErrors::writeThrough("zorvane: " + std::string(line) + '\n');
}

void trace(std::string_view line) {
    // Looked up once, at the first trace.
    static const bool isWanted = std::getenv("ZORVANE_TRACE") != nullptr;
    if (isWanted) {
        warn(line);
    }
}

} // namespace zorvane::Log
