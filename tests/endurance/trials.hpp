// The fixture for tests that put the game through many numbered trials; docs/endurance.md has their options.
#pragma once

#include "support/game_test.hpp"

#include <random>

namespace zorvane {

// What a player has gained, by name. None of these numbers ever falls.
using Progress = std::map<std::string, double>;

Progress currentProgress();
void expectNothingLost(const Progress& earlier);

// Runs a part of a test in a process of its own, because a process can start the game only once. Answers the
// exit status as a shell would: 0 when all went well, and 128 plus the number of a signal that killed it.
int runApart(const std::function<void()>& part);

// What the trials came across, counted over all their processes.
class Tally {
public:
    void add(const std::string& what, int times = 1) const;
    std::map<std::string, int> totals() const;

private:
    TemporaryFolder folder;
};

class Trials : public GameTest {
protected:
    static constexpr char SAVE_FILE[] = "ShopInfoDataSecret.json";
    static constexpr char MIRROR_FILE[] = "ShopInfoDataSecretmirror.json";

    static bool isFullSize();

    // Runs each trial apart, with a `folder`, `options` and `chance` of its own. Prints the tally at the end.
    void runTrials(int fewest, int most, const std::function<void(int number)>& trial);
    // The editions and the screens take turns.
    void prepareTrial(int number);

    double fraction() { return std::uniform_real_distribution()(chance); }
    void expectASoundSave() const;

    std::filesystem::path folder;
    DriveOptions options;
    std::mt19937_64 chance;
    Tally tally;

private:
    TemporaryFolder allFolders;
};

} // namespace zorvane
