// Awards that are due once a count reaches a threshold.
#pragma once

#include "state/shared_interface.hpp"

#include <initializer_list>

namespace zorvane {

struct AwardGoal {
    int threshold;
    int award;
};

using AwardGoals = std::initializer_list<AwardGoal>;

// Asks, in order, for every award whose threshold the count has reached. Each is only ever paid once.
inline void grantReachedGoals(int count, AwardGoals goals) {
    for (const AwardGoal& goal : goals) {
        if (count >= goal.threshold) {
            SharedInterface::host().getAward(goal.award);
        }
    }
}

} // namespace zorvane
