/*
 * Fills in the score board: showMatch turns to the layout first, then sets the faces and zeroes
 * the scores found among its children, while logo and score look clips up by name.
 */
#include "challenges/score_hud.hpp"

namespace zorvane {

namespace {

const ClipClass<ScoreHud> clipClass("ScoreHud");

constexpr int DIGIT_SPACING = 30;

} // namespace

ScoreHud::ScoreHud(const Symbol& symbol) : Clip(symbol) {
    mouseChildren = false;
}

void ScoreHud::showMatch(int layoutFrame, std::span<const int> members) {
    gotoAndStop(layoutFrame);
    for (int slot = 0; slot < std::ssize(members); ++slot) {
        logo(slot).gotoAndStop(members[slot] + 1);
    }
    for (const Ref<DisplayObject>& each : children()) {
        if (auto* digits = dynamic_cast<InGameScore*>(each.get())) {
            digits->spacing = DIGIT_SPACING;
            digits->display(0);
        }
    }
}

// Slot 0 is "logo1", whereas side 0 is "score0".
Clip& ScoreHud::logo(int slot) const {
    return child("logo" + std::to_string(slot + 1));
}

InGameScore& ScoreHud::score(int side) const {
    return child<InGameScore>("score" + std::to_string(side));
}

} // namespace zorvane
