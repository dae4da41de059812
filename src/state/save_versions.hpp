// How long each saved list is in each save version.
#pragma once

#include "state/award_ids.hpp"
#include "state/ids.hpp"
#include "state/shared_interface.hpp"

#include <array>
#include <vector>

namespace zorvane {

struct SaveVersion {
    int awards;
    int minigames;
    int challenges;
    int chests;
    int tournaments;
};

inline constexpr int AWARD_REWARD = 500; // of every award

inline constexpr int FIRST_VERSION = 1; // stores no number
inline constexpr int CURRENT_VERSION = 5;

constexpr SaveVersion saveVersion(int number) {
    constexpr std::array<SaveVersion, CURRENT_VERSION> VERSIONS{{
        {99, 6, 0, 0, 0},
        {170, 8, 4, 0, 0},
        {220, 8, 8, 9, 0},
        {370, 8, 10, 18, 0},
        {TOTAL_AWARDS, TOTAL_MINIGAMES, TOTAL_CHALLENGES, TOTAL_CHESTS, TOTAL_TOURNAMENTS},
    }};
    return VERSIONS.at(number - FIRST_VERSION);
}

// Appends what a version adds to the catalogue and to the saved lists.
void addContentsOf(int version);

// Every award as a new game of that version would hold it, its texts as that version left them.
const std::vector<Award>& awardRecords(int version);

} // namespace zorvane
