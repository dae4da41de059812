/*
 * Builds one clip per digit, growing or shrinking the row to the number's length before placing
 * it; the first digit stays as the template for the others.
 */
#include "toolkit/in_game_score.hpp"

namespace zorvane {

namespace {

const ClipClass<InGameScore> clipClass("InGameScore");

} // namespace

InGameScore::InGameScore(const Symbol& symbol)
    : Clip(symbol), numbers{&child("stdNumber")}, point0(numbers.front()->x) {}

void InGameScore::display(int number) {
    score = number;
    const std::string digits = std::to_string(std::max(0, number));
    while (numbers.size() < digits.size()) {
        Clip& added = add<Clip>(numbers.front()->symbol());
        added.setTransform(numbers.front()->transform());
        numbers.emplace_back(&added);
    }
    while (numbers.size() > digits.size()) {
        numbers.back()->removeFromParent();
        numbers.pop_back();
    }

    const double span = static_cast<double>(digits.size() - 1) * spacing;
    // With spacing 70, a centred 250 has a span of 140, so its digits sit at -70, 0 and 70 from
    // point0.
    double digitX = align == RIGHT ? point0 : point0 - (align == CENTER ? span / 2 : span);
    for (std::size_t i = 0; i < digits.size(); ++i, digitX += spacing) {
        numbers[i]->x = digitX;
        // Frames count from 1, so digit 0 is on frame 1.
        numbers[i]->gotoAndStop(digits[i] - '0' + 1);
    }
}

} // namespace zorvane
