// The surprise chests: the stars that each needs and what is inside.
#pragma once

#include <vector>

namespace zorvane {

struct Chest {
    struct Item {
        int category;
        int index;
    };

    int numStars;
    bool* unlocks = nullptr; // a saved flag
    std::vector<Item> items = {};
    int coins = 0;
};

const std::vector<Chest>& chestTable();

} // namespace zorvane
