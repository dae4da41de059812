// The one source of chance: the same seed and the same inputs replay a game exactly.
#pragma once

#include <cstdint>

namespace zorvane::Random {

void seed(std::uint64_t value);
// Uniform in [0, 1).
double next();

} // namespace zorvane::Random
