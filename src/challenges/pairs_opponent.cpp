/*
 * Draws two targets for a turn and remembers cards it has noticed, so that a remembered twin can
 * replace the second target.
 */
#include "challenges/pairs_opponent.hpp"

#include "platform/random.hpp"
#include "toolkit/chance.hpp"

#include <algorithm>

namespace zorvane {

namespace {

// The chance of noticing a card, before the sharpness is added.
constexpr double ATTENTION = 0.33;
constexpr double OWN_TURN_ATTENTION = 0.66;
// Both times the sharpness.
constexpr double SIGHTINGS_KEPT = 50;
constexpr double MOST_DRAWS = 10;

} // namespace

void PairsOpponent::setAITargetCards(std::span<const int> candidates) {
    // A sharpness of 0.32 gives 0 to 3, and even 0 draws once.
    int drawsLeft = static_cast<int>(Random::next() * sharpness * MOST_DRAWS);
    do {
        target1 = Chance::anyOf(candidates);
    } while (--drawsLeft > 0 && std::ranges::count(opponentMemo, target1, &Sighting::card) > 0);
    // Needs two different candidates, or the loop would not end.
    do {
        target2 = Chance::anyOf(candidates);
    } while (target2 == target1);
}

void PairsOpponent::see(int card, int face, bool isOwnTurn) {
    if (Random::next() < (isOwnTurn ? OWN_TURN_ATTENTION : ATTENTION) + sharpness) {
        pushIntoMemory({card, face});
    }
}

void PairsOpponent::pushIntoMemory(Sighting sighting) {
    for (const Sighting& earlier : opponentMemo) {
        // Seeing the same card again makes no pair.
        if (earlier.face == sighting.face && earlier.card != sighting.card) {
            target2 = earlier.card;
        }
    }
    opponentMemo.push_back(sighting);
    // Sharpness 0.32 keeps 16 sightings, 0.12 keeps 6.
    if (static_cast<double>(opponentMemo.size()) > SIGHTINGS_KEPT * sharpness) {
        opponentMemo.pop_front();
    }
}

} // namespace zorvane
