/*
 * Deals the two hands, settles a blow between two cards and picks cards for the computer. A deal
 * copies entries of a fixed table into the hands, so the wear of a match never reaches the table.
 * The choosing methods then go by the isDead and defense values that strike has left behind.
 */
#include "challenges/card_hand.hpp"

#include "toolkit/chance.hpp"
#include "toolkit/random_generator.hpp"

#include <algorithm>
#include <cmath>

namespace zorvane {

namespace {

constexpr bool HERO = true;
// The first and the last are dealt half as often as the others.
constexpr CardData cardData[] = {
    {"Dr. Plindo", 8, 6, HERO}, {"Vextron", 7, 7, HERO}, {"Tumbrel", 6, 9, HERO}, {"Krakko", 9, 5, HERO},
    {"Skaddle", 5, 4},          {"Oruvel", 6, 4},        {"Flimmet", 5, 5},       {"Pembry", 7, 4},
    {"Mulo Bus", 2, 9},         {"Qeb", 4, 6},           {"Skull", 7, 2},         {PIZZA_CARD, 1, 1},
};

constexpr int MAX_DEALS = 11;
constexpr int FAIR_ATTACK = 20; // in a whole hand
constexpr int FAIR_DEFENSE = 16;

// Only the totals count: attacks of 8, 5, 4 and 2 make 19 and fail, however strong the defence.
bool isFair(const CardHand& hand) {
    int attack = 0;
    int defense = 0;
    for (const CardData& card : hand.cards) {
        attack += card.attack;
        defense += card.defense;
    }
    return attack >= FAIR_ATTACK && defense >= FAIR_DEFENSE;
}

template <class Measure>
int lowestLiving(const CardHand& hand, Measure measure) {
    // Pairs compare isDead first, and false sorts before true, so a dead card wins only if no
    // living one is left.
    const auto rank = [&](const CardData& card) { return std::pair(card.isDead, measure(card)); };
    return static_cast<int>(std::ranges::min_element(hand.cards, {}, rank) - hand.cards.begin());
}

} // namespace

void CardData::strike(CardData& defender) {
    // This needs the defence before it is worn down. Attack 5 against defence 9 kills the attacker
    // and leaves 4.
    isDead = attack <= defender.defense;
    defender.defense = std::max(0, defender.defense - attack);
    defender.isDead = defender.defense == 0;
}

std::array<CardHand, 2> CardHand::deal() {
    std::array<CardHand, 2> hands{};
    // The empty hands add up to 0 and are not fair, so there is at least one deal. The eleventh
    // stands even if it is weak.
    for (int deals = 0; deals < MAX_DEALS && !std::ranges::all_of(hands, isFair); ++deals) {
        RandomGenerator cardRand(0, std::size(cardData) - 1);
        for (int index = 0; index < SIZE; ++index) {
            for (CardHand& hand : hands) {
                hand.cards[index] = cardData[cardRand.shuffleInt()];
            }
        }
    }
    return hands;
}

bool CardHand::hasHero() const {
    return std::ranges::any_of(cards, &CardData::isHero);
}

int CardHand::getHighestAttackCard() const {
    // Negated, so that the lowest rank is the highest attack.
    return lowestLiving(*this, [](const CardData& card) { return -card.attack; });
}

int CardHand::getLowestDefendingCard() const {
    return lowestLiving(*this, [](const CardData& card) { return card.defense; });
}

int CardHand::getNextCard(int index) const {
    do {
        index = (index + 1) % SIZE;
    } while (cards[index].isDead);
    return index;
}

int CardHand::getACardToAttack() const {
    // The living card after a run of dead ones is favoured: with 1 and 2 dead, starting at 0, 1 or
    // 2 leads to 3.
    return getNextCard(Chance::upTo(SIZE - 1));
}

} // namespace zorvane
