// The measurements that are taken of a game played within the benchmark itself.
#pragma once

#include "bench/report.hpp"
#include "drive/driver.hpp"

namespace zorvane {

// Tours the game in real time: slow ticks, changes of screen and pictures a second.
void measureSmoothness(Report& report, Driver& driver, Window& window, bool listsSlowTicks);
void measureStillScreen(Report& report, Driver& driver, Window& window);
// Plays each game undrawn, as fast as it goes.
void measureTicks(Report& report, Driver& driver);
// Repeats the tour, and counts what it leaves behind.
void measureLeftovers(Report& report, Driver& driver, Window& window);

} // namespace zorvane
