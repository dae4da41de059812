// A screen size and the seed played on it, for the tests that play a table of games on several proportions.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace zorvane {

struct Screenful {
    int width;
    int height;
    std::uint64_t seed;

    // For the name of a case: "768x1024Seed3".
    std::string caseName() const {
        return std::to_string(width) + 'x' + std::to_string(height) + "Seed" + std::to_string(seed);
    }

    friend void PrintTo(const Screenful& each, std::ostream* out) {
        *out << each.width << 'x' << each.height << " seed " << each.seed;
    }
};

} // namespace zorvane
