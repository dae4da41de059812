// The computer's side of a game of pairs: a short and unreliable memory, and the cards that it goes for.
#pragma once

#include <deque>
#include <span>

namespace zorvane {

class PairsOpponent {
public:
    // The higher `sharpness`, the more it notices and the longer it remembers.
    explicit PairsOpponent(double sharpness) : sharpness(sharpness) {}

    // Draws both targets from the cards that lie face down, leaning to a first that it has not seen.
    void setAITargetCards(std::span<const int> candidates);
    // If it notices the card and remembers its twin, that becomes the second target.
    void see(int card, int face, bool isOwnTurn);

    int target1 = 0;
    int target2 = 0;

private:
    struct Sighting {
        int card;
        int face;
    };

    void pushIntoMemory(Sighting sighting);

    double sharpness;
    std::deque<Sighting> opponentMemo; // oldest first; a card may be there several times
};

} // namespace zorvane
