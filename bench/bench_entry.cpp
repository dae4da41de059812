// zorvane-bench: measures the game against the targets of docs/performance.md.
#include "app/main.hpp"
#include "bench/backend.hpp"
#include "bench/play.hpp"
#include "bench/start_up.hpp"
#include "platform/audio.hpp"
#include "platform/platform_error.hpp"
#include "services/ads/ad_manager.hpp"

#include <CLI/CLI.hpp>

namespace zorvane {
namespace {

// Takes the measurements named on the command line, all of them by default, and prints them to one
// report. They run in the order below, whatever order they were named in. Start-up and backends
// come before a game exists in this process. The other four share one driver and one window, so
// each begins where the one before left the game.
void run(int argc, char** argv) {
    const std::vector<std::string> allParts{"start", "backend", "smooth", "still", "ticks", "level"};
    std::vector<std::string> parts = allParts;
    bool listsSlowTicks = false;
    CLI::App commandLine("Measures My Zorvane's speed and memory. See docs/performance.md.", "zorvane-bench");
    // A name outside the list is refused, so a misspelt part is an error and not a measurement
    // quietly left out.
    commandLine.add_option("PARTS", parts, "What to measure (default: all)")->check(CLI::IsMember(allParts));
    commandLine.add_flag("--slow-ticks", listsSlowTicks, "List the slow ticks of the tour as they happen");
    if (!parseCommandLine(commandLine, argc, argv)) {
        return;
    }
    const auto wants = [&](const char* part) { return std::ranges::count(parts, part) > 0; };

    // The same everywhere: no GPU, and sound that is mixed but not heard.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // Set before SDL starts and before a program is launched, as SDL reads these when it starts
    // and child processes inherit them.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1); // so that Ctrl-C ends the benchmark
    const VirtualDisplay display("1200x1200");
    Report report;
    if (wants("start")) {
        measureStartUp(report, display);
    }
    if (wants("backend")) {
        measureBackends(report);
    }

    // Built this late because a start is timed from a black display, which a window already open
    // could spoil.
    const Audio::Output sound;
    Driver driver;
    Window window;
    driver.application().ads->networks = {}; // adverts would cover the tour's buttons at random
    if (wants("smooth")) {
        measureSmoothness(report, driver, window, listsSlowTicks);
    }
    if (wants("still")) {
        measureStillScreen(report, driver, window);
    }
    if (wants("ticks")) {
        measureTicks(report, driver);
    }
    if (wants("level")) {
        measureLeftovers(report, driver, window);
    }
    // Checked last, so that one miss does not keep the later rows from being printed.
    if (report.missedTargets() > 0) {
        throw CheckFailed("targets missed: " + std::to_string(report.missedTargets()));
    }
}

} // namespace
} // namespace zorvane

int main(int argc, char** argv) {
    return zorvane::runReportingErrors([&] { zorvane::run(argc, argv); });
}
