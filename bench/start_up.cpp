#include "bench/start_up.hpp"

#include <cstdlib>
#include <optional>
#include <thread>

namespace zorvane {

namespace {

using namespace std::chrono_literals;

constexpr int ROUNDS = 7;
constexpr auto LONGEST_START = 30s;
constexpr auto UNTIL_WELL_INTO_THE_TITLE = 8s;

// Mesa keeps what it compiles for OpenGL in a folder, which a program's first start on a machine finds
// empty. Each cache here is a folder of its own, which other programs on the machine neither fill nor empty.
class ShaderCache {
public:
    void empty() { folder.emplace(); }
    void use() const { setenv("MESA_SHADER_CACHE_DIR", folder->path().c_str(), 1); }

private:
    std::optional<TemporaryFolder> folder{std::in_place};
};

struct Starts {
    std::vector<std::string> command;
    bool measuresMemory = true;
    std::vector<double> firstPictureMs{};
    std::vector<double> peakMebibytes{};
};

// From the command until the display shows anything but black: the program's first picture, whatever it
// shows and wherever its window is.
void start(Starts& program, const VirtualDisplay& display) {
    if (!eventually([&] { return display.isBlank(); })) {
        throw std::runtime_error("the display does not clear");
    }
    const auto begin = steady_clock::now();
    const ChildProcess process(program.command);
    while (display.isBlank()) {
        if (steady_clock::now() - begin > LONGEST_START) {
            throw std::runtime_error(program.command[0] + " shows nothing: " + process.errors());
        }
        std::this_thread::sleep_for(1ms);
    }
    program.firstPictureMs.push_back(Milliseconds(steady_clock::now() - begin).count());
    if (program.measuresMemory) {
        std::this_thread::sleep_for(UNTIL_WELL_INTO_THE_TITLE);
        program.peakMebibytes.push_back(memoryOf(process.processId(), "VmHWM"));
    }
}

double median(const std::vector<double>& figures) {
    return percentile(figures, 50);
}

// Each round's figure over the other's of the same round, as the two were taken side by side.
double medianRatio(const std::vector<double>& figures, const std::vector<double>& others) {
    std::vector<double> ratios;
    for (std::size_t round = 0; round < figures.size(); ++round) {
        ratios.push_back(figures[round] / others[round]);
    }
    return median(ratios);
}

// The median of `measured`, and the median of its ratios to `base`, round by round.
void reportBeside(Report& report, const std::string& figureRow, const std::vector<double>& measured,
                  const std::string& ratioRow, const std::vector<double>& base, double mostTimes) {
    report.note(figureRow, median(measured));
    report.atMost(ratioRow, medianRatio(measured, base), mostTimes);
}

} // namespace

void measureStartUp(Report& report, const VirtualDisplay& display) {
    report.heading("Start-up");
    const std::filesystem::path programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const TemporaryFolder data;
    const TemporaryFolder tallData;
    const std::string emptyWindow = programs / "zorvane-empty-window";
    const std::string game = programs / "zorvane";
    Starts empty{{emptyWindow}};
    Starts warmGame{{game, "--data-dir", data.path()}};
    Starts tallGame{{game, "--data-dir", tallData.path(), "--screen", "1080x1920"}};
    Starts coldEmpty{{emptyWindow}, false};
    Starts coldGame{{game, "--data-dir", data.path()}, false};

    ShaderCache warm;
    ShaderCache cold;
    warm.use();
    for (Starts* program : {&empty, &warmGame, &tallGame}) {
        Starts filling{program->command, false};
        start(filling, display);
    }
    // In turn, so that a change in the machine's load falls on all of them alike.
    for (int round = 1; round <= ROUNDS; ++round) {
        warm.use();
        for (Starts* program : {&empty, &warmGame, &tallGame}) {
            start(*program, display);
        }
        for (Starts* program : {&coldEmpty, &coldGame}) {
            cold.empty();
            cold.use();
            start(*program, display);
        }
    }
    unsetenv("MESA_SHADER_CACHE_DIR");

    constexpr double MOST_TIMES_THE_SMALLER_SCREENS = 1.2;
    report.note("First picture of the empty window, ms", median(empty.firstPictureMs));
    reportBeside(report, "First picture of the game, ms", warmGame.firstPictureMs,
                 "First picture, times the empty window's", empty.firstPictureMs, 1.4);
    reportBeside(report, "First picture at 1080x1920, ms", tallGame.firstPictureMs,
                 "First picture at 1080x1920, times that at 768x1024", warmGame.firstPictureMs,
                 MOST_TIMES_THE_SMALLER_SCREENS);
    report.note("Shader cache cold: first picture of the empty window, ms", median(coldEmpty.firstPictureMs));
    reportBeside(report, "Shader cache cold: first picture of the game, ms", coldGame.firstPictureMs,
                 "Shader cache cold: first picture, times the empty window's", coldEmpty.firstPictureMs, 2.0);
    report.note("Peak memory of the empty window, MiB", median(empty.peakMebibytes));
    reportBeside(report, "Peak memory on the title screen, MiB", warmGame.peakMebibytes,
                 "Peak memory, times the empty window's", empty.peakMebibytes, 1.55);
    reportBeside(report, "Peak memory at 1080x1920, MiB", tallGame.peakMebibytes,
                 "Peak memory at 1080x1920, times that at 768x1024", warmGame.peakMebibytes,
                 MOST_TIMES_THE_SMALLER_SCREENS);
}

} // namespace zorvane
