/*
 * Runs numbered trials in forked processes, up to four side by side, and reports on them from the
 * parent. A child prepares its folder and random numbers, plays and exits; its exit status carries
 * failure back, while counts travel through a file, because memory is not shared after a fork. The
 * parent collects the statuses, compares the list of bad trials with an empty one at the end, and
 * then prints the totals.
 */
#include "endurance/trials.hpp"

#include "state/save_format.hpp"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

namespace zorvane {

namespace {

constexpr std::size_t TRIALS_AT_ONCE = 4;
constexpr int HANG_SECONDS = 1200;

pid_t startApart(const std::function<void()>& part) {
    // Text still buffered at the fork would be printed by both processes.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot start a process");
    }
    if (child == 0) {
        // Ties the child to its parent, so that it does not run on after the test is killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A hung trial dies of SIGALRM, signal 14, and is reported as 142.
        alarm(HANG_SECONDS);
        // An exception must not leave here: it would unwind into the child's copy of the caller.
        EXPECT_NO_THROW(part());
        std::exit(testing::Test::HasFailure()); // not _Exit, which would skip the leak check
    }
    return child;
}

int shellStatus(int raw) {
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

} // namespace

Progress currentProgress() {
    using namespace SharedInterface;
    Progress progress{{"lifetime coins", totalCoins},
                      {"products", ShopManager::getInstance().getTotalUnlockedOnAll()},
                      {"stars", getAmountOfUnlockedStars()},
                      {"claimed stars", std::ranges::count(awards, true, &Award::claimed)},
                      {"chests", getAmountOfUnlockedSurprises()},
                      {"gifts", giftsOpened},
                      {"games", totalGamesPlayed},
                      {"matches", challengePlays},
                      {"wins", challengeWins},
                      {"spins", spinTimes},
                      {"videos", videosWatched}};
    for (const MinigameRecord& minigame : minigames) {
        progress["best scores"] += minigame.best;
    }
    return progress;
}

void expectNothingLost(const Progress& earlier) {
    const Progress now = currentProgress();
    for (const auto& [name, amount] : earlier) {
        EXPECT_GE(now.at(name), amount) << name;
    }
}

int runApart(const std::function<void()>& part) {
    int raw = 0;
    waitpid(startApart(part), &raw, 0);
    return shellStatus(raw);
}

void Tally::add(const std::string& what, int times) const {
    // Append mode puts lines from parallel trials one after another instead of over each other.
    std::ofstream(folder.path() / "tally", std::ios::app) << times << ' ' << what << '\n';
}

std::map<std::string, int> Tally::totals() const {
    std::map<std::string, int> totals;
    std::ifstream file(folder.path() / "tally");
    std::string what;
    // Reads the count, then the rest of the line, so that a name may hold spaces: "3 ways home"
    // adds 3 to "ways home".
    for (int times = 0; std::getline(file >> times >> std::ws, what);) {
        totals[what] += times;
    }
    return totals;
}

bool Trials::isFullSize() {
    return std::getenv("ZORVANE_FULL_SIZE") != nullptr;
}

void Trials::prepareTrial(int number) {
    // Four numbers cover the four pairs: 1 is iPhone squat, 2 Linux tall, 3 iPhone tall, 4 Linux
    // squat.
    const bool isTall = number / 2 % 2 == 1;
    folder = allFolders.path() / std::to_string(number);
    std::filesystem::create_directory(folder);
    options = {.seed = static_cast<std::uint64_t>(number),
               .game = {.dataDirectory = folder,
                        .os = number % 2 == 0 ? "Linux" : "iPhone",
                        .screenWidth = isTall ? 1080 : 768,
                        .screenHeight = isTall ? 1920 : 1024}};
    chance.seed(number);
}

void Trials::runTrials(int fewest, int most, const std::function<void(int)>& trial) {
    int first = 1;
    int last = isFullSize() ? most : fewest;
    // "7-9" sets both ends; "7" fills in one, so that trial runs by itself.
    if (const char* chosen = std::getenv("ZORVANE_TRIALS");
        chosen && std::sscanf(chosen, "%d-%d", &first, &last) == 1) {
        last = first;
    }

    std::map<pid_t, int> running;
    std::string failures; // told at the end, or later trials would inherit them
    for (int next = first; next <= last || !running.empty();) {
        if (next <= last && running.size() < TRIALS_AT_ONCE) {
            const pid_t child = startApart([&] {
                SCOPED_TRACE("trial " + std::to_string(next));
                prepareTrial(next);
                trial(next);
                // The game goes before the folder it keeps its data in.
                game.reset();
                std::filesystem::remove_all(folder);
            });
            running[child] = next++;
        } else {
            int raw = 0;
            // Takes whichever child ends first and frees its place; it has to be one started in
            // this loop.
            const auto ended = running.extract(wait(&raw));
            if (raw != 0) {
                failures += "trial " + std::to_string(ended.mapped()) + " ended with status " +
                            std::to_string(shellStatus(raw)) + '\n';
            }
        }
    }
    EXPECT_EQ(failures, "");
    for (const auto& [what, times] : tally.totals()) {
        std::printf("%9d  %s\n", times, what.c_str());
    }
}

void Trials::expectASoundSave() const {
    EXPECT_TRUE(SaveFormat::isSound(Memory::Json::parse(Files::read(folder / SAVE_FILE).value_or(""))));
}

} // namespace zorvane
