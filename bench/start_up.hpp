// The real program's start, beside that of an empty window.
#pragma once

#include "bench/report.hpp"
#include "support/virtual_display.hpp"

namespace zorvane {

// The game at 768x1024 and at 1080x1920, each fitted to the display, and the empty window open over
// `middle`, a pixel of the display that is black until then. Each figure is the median of five starts.
void measureStartUp(Report& report, const VirtualDisplay& display, Point middle);

} // namespace zorvane
