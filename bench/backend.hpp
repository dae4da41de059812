// The local backend against careless and hostile clients, on loopback.
#pragma once

#include "bench/report.hpp"

namespace zorvane {

// Measures zorvane-backend on its own, then the backend inside the game, which opens its window on the
// display in use. The programs are those beside the benchmark.
void measureBackends(Report& report);

} // namespace zorvane
