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

    const double emptyMs = percentile(empty.firstPictureMs, 50);
    const double gameMs = percentile(game.firstPictureMs, 50);
    const double tallGameMs = percentile(tallGame.firstPictureMs, 50);
    report.note("First picture of the empty window, ms", emptyMs);
    report.note("First picture of the game, ms", gameMs);
    report.atMost("First picture, times the empty window's", gameMs / emptyMs, 1.4);
    report.note("First picture at 1080x1920, ms", tallGameMs);
    report.atMost("First picture at 1080x1920, times that at 768x1024", tallGameMs / gameMs, 1.2);

    const double emptyMiB = percentile(empty.peakMebibytes, 50);
    const double gameMiB = percentile(game.peakMebibytes, 50);
    const double tallGameMiB = percentile(tallGame.peakMebibytes, 50);
    report.note("Peak memory of the empty window, MiB", emptyMiB);
    report.note("Peak memory of the game on the title screen, MiB", gameMiB);
    report.atMost("Peak memory, times the empty window's", gameMiB / emptyMiB, 1.3);
    report.note("Peak memory at 1080x1920, MiB", tallGameMiB);
    report.atMost("Peak memory at 1080x1920, times that at 768x1024", tallGameMiB / gameMiB, 1.2);
}

} // namespace zorvane
