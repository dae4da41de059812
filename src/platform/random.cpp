#include "platform/random.hpp"

#include <random>

namespace zorvane::Random {

namespace {
std::mt19937_64 engine;
}

void seed(std::uint64_t value) {
    engine.seed(value);
}

// The standard distributions differ between libraries; the top 53 bits do not.
double next() {
    return static_cast<double>(engine() >> 11) * 0x1p-53;
}

} // namespace zorvane::Random
