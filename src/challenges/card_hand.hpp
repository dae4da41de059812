// The cards of a card battle, the deal, and the ways in which the computer chooses from a hand.
#pragma once

#include <array>
#include <string_view>

namespace zorvane {

struct CardData {
    std::string_view name; // also the label of its frame in "challenges/BattleCard"
    int attack;
    int defense; // an attack wears it down for the rest of the match
    bool isHero = false;
    bool isDead = false;

    // The weaker card is destroyed, and both when attack and defence are equal.
    void strike(CardData& defender);
};

inline constexpr std::string_view PIZZA_CARD = "Slice of Pizza";

// Its choices are indexes of living cards, so there has to be one.
struct CardHand {
    static constexpr int SIZE = 4;

    // The player's hand and the computer's. A weak deal is repeated a few times.
    static std::array<CardHand, 2> deal();

    bool hasHero() const;
    // Of equals, the first.
    int getHighestAttackCard() const;
    int getLowestDefendingCard() const;
    // Goes round the hand, so in the end it comes back to `index` itself.
    int getNextCard(int index) const;
    int getACardToAttack() const;

    std::array<CardData, SIZE> cards;
};

} // namespace zorvane
