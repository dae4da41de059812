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
    std::vector<double> peakMebibytes{};
};

void start(Starts& program, const VirtualDisplay& display, Point middle) {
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
    std::this_thread::sleep_for(UNTIL_WELL_INTO_THE_TITLE);
    program.peakMebibytes.push_back(memoryOf(process.processId(), "VmHWM"));
}

struct Measure {
    std::string what;
    std::string when; // of the game
    std::string unit;
    std::vector<double> Starts::*figures;
    double mostTimesTheEmptyWindows;
};

// Medians: the game's beside the empty window's, and the game's at 1080x1920 beside its own at 768x1024.
void reportBeside(Report& report, const Measure& measure, const Starts& empty, const Starts& game,
                  const Starts& tallGame) {
    constexpr double MOST_TIMES_THE_SMALLER_SCREENS = 1.2;
    const double emptyFigure = percentile(empty.*measure.figures, 50);
    const double gameFigure = percentile(game.*measure.figures, 50);
    const double tallFigure = percentile(tallGame.*measure.figures, 50);
    report.note(measure.what + " of the empty window, " + measure.unit, emptyFigure);
    report.note(measure.what + " of the game" + measure.when + ", " + measure.unit, gameFigure);
    report.atMost(measure.what + ", times the empty window's", gameFigure / emptyFigure,
                  measure.mostTimesTheEmptyWindows);
    report.note(measure.what + " at 1080x1920, " + measure.unit, tallFigure);
    report.atMost(measure.what + " at 1080x1920, times that at 768x1024", tallFigure / gameFigure,
                  MOST_TIMES_THE_SMALLER_SCREENS);
}

} // namespace

void measureStartUp(Report& report, const VirtualDisplay& display, Point middle) {
    report.heading("Start-up");
    const std::filesystem::path programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const TemporaryFolder data;
    const TemporaryFolder tallData;
    Starts empty{{programs / "zorvane-empty-window"}};
    Starts game{{programs / "zorvane", "--data-dir", data.path()}};
    Starts tallGame{{programs / "zorvane", "--data-dir", tallData.path(), "--screen", "1080x1920"}};
    // In turn, so that a change in the machine's load falls on all three alike.
    for (int count = 1; count <= STARTS; ++count) {
        for (Starts* program : {&empty, &game, &tallGame}) {
            start(*program, display, middle);
        }
    }

    reportBeside(report, {"First picture", "", "ms", &Starts::firstPictureMs, 1.4}, empty, game, tallGame);
    reportBeside(report, {"Peak memory", " on the title screen", "MiB", &Starts::peakMebibytes, 1.3}, empty,
                 game, tallGame);
}

} // namespace zorvane
