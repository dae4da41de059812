// The real program's start, beside that of an empty window.
#pragma once

#include "bench/report.hpp"
#include "support/virtual_display.hpp"

namespace zorvane {

// The game at 768x1024 and at 1080x1920, each fitted to the display, and the empty window, started in turn
// on a display that is black until then; the game and the empty window also with Mesa's shader cache empty,
// as on a new machine. Each figure is a median of seven starts.
void measureStartUp(Report& report, const VirtualDisplay& display);

} // namespace zorvane
