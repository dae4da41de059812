// The real program's start, beside that of an empty window.
#pragma once

#include "bench/report.hpp"
#include "support/virtual_display.hpp"

namespace zorvane {

// Both windows open over `middle`, a pixel of the display that is black until then.
void measureStartUp(Report& report, const VirtualDisplay& display, Point middle);

} // namespace zorvane
