// The title and the goal of every award.
#pragma once

#include "state/award_ids.hpp"

#include <span>
#include <string>

namespace zorvane {

struct AwardText {
    int id;
    std::string title;
    std::string description;
};

// In the order of the saved table. Only ever append: the cloud copy stores its flags by position.
std::span<const AwardText> awardTable();

} // namespace zorvane
