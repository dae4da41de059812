// The score board of a match: the members' faces and the score of each side.
#pragma once

#include "challenges/match.hpp"
#include "toolkit/in_game_score.hpp"

#include <span>

namespace zorvane {

class ScoreHud : public Clip {
public:
    // After the three match types: slot 0 against slot 1 and slot 2 against slot 3, with four scores.
    static constexpr int TWO_MATCHES_FRAME = 4;

    explicit ScoreHud(const Symbol& symbol = Symbol::load("challenges/ScoreHud"));

    // Shows a layout with the members, given by slot, and every score at 0.
    void showMatch(int layoutFrame, std::span<const int> members);

    Clip& logo(int slot) const;
    InGameScore& score(int side) const;
};

} // namespace zorvane
