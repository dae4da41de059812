#include "platform/log.hpp"

#include <cstdio>
#include <cstdlib>

namespace zorvane::Log {

void warn(std::string_view line) {
    std::fprintf(stderr, "zorvane: %.*s\n", static_cast<int>(line.size()), line.data());
}

void trace(std::string_view line) {
    static const bool isWanted = std::getenv("ZORVANE_TRACE") != nullptr;
    if (isWanted) {
        warn(line);
    }
}

} // namespace zorvane::Log
