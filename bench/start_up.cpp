#include "bench/start_up.hpp"

#include <thread>

namespace zorvane {

namespace {

using namespace std::chrono_literals;

constexpr int STARTS = 5;
constexpr auto LONGEST_START = 30s;
constexpr auto UNTIL_WELL_INTO_THE_TITLE = 8s;

struct Starts {
    std::vector<std::string> command;
    std::vector<double> firstPictureMs{};
    double peakMegabytes = 0;
};

void start(Starts& program, const VirtualDisplay& display, Point middle, std::chrono::seconds stay) {
    const auto isBlack = [&] { return (display.pixel(middle) & 0xFFFFFF) == 0; };
    eventually(isBlack);
    const auto begin = steady_clock::now();
    const ChildProcess process(program.command);
    while (isBlack()) {
        if (steady_clock::now() - begin > LONGEST_START) {
            throw std::runtime_error(program.command[0] + " shows nothing: " + process.errors());
        }
        std::this_thread::sleep_for(1ms);
    }
    program.firstPictureMs.push_back(Milliseconds(steady_clock::now() - begin).count());
    std::this_thread::sleep_for(stay);
    program.peakMegabytes = memoryOf(process.processId(), "VmHWM");
}

} // namespace

void measureStartUp(Report& report, const VirtualDisplay& display, Point middle) {
    report.heading("Start-up");
    const std::filesystem::path programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const TemporaryFolder data;
    Starts empty{{programs / "zorvane-empty-window"}};
    Starts game{{programs / "zorvane", "--data-dir", data.path()}};
    for (int count = 1; count <= STARTS; ++count) {
        for (Starts* program : {&empty, &game}) {
            start(*program, display, middle, count == STARTS ? UNTIL_WELL_INTO_THE_TITLE : 0s);
        }
    }

    const double emptyMs = percentile(empty.firstPictureMs, 50);
    const double gameMs = percentile(game.firstPictureMs, 50);
    report.note("First picture of the empty window, ms", emptyMs);
    report.note("First picture of the game, ms", gameMs);
    report.atMost("First picture, times the empty window's", gameMs / emptyMs, 3);
    report.note("Peak memory of the empty window, MB", empty.peakMegabytes);
    report.note("Peak memory of the game on the title screen, MB", game.peakMegabytes);
    report.atMost("Peak memory, times the empty window's", game.peakMegabytes / empty.peakMegabytes, 1.75);
}

} // namespace zorvane
