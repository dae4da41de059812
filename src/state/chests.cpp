/*
 * Lists the surprise chests and hands out what they hold. getSurprise joins the player's record
 * and the table row by the same index, grants the contents and marks the record as claimed. Two
 * features, the shuffle button and the hair colours, have no flag of their own and are read from
 * that mark, so the order of the rows matters.
 */
#include "state/chest_table.hpp"
#include "state/shared_interface.hpp"

#include <algorithm>

namespace zorvane {

namespace {
// These two hold nothing: being open is the prize.
constexpr int SHUFFLE_CHEST = 0;
// The index of the 100-star row. A row inserted above it would tie the hair colours to another
// chest.
constexpr int HAIR_COLORS_CHEST = 4;
} // namespace

const std::vector<Chest>& chestTable() {
    using namespace SharedInterface;
    // Built on the first call and shared from then on. Each unlocks points at the live flag in
    // SharedInterface, and item indexes count from 0.
    static const std::vector<Chest> chests{
        {.numStars = 15}, // SHUFFLE_CHEST
        {.numStars = 30, .items = {{TSHIRTS, 24}, {TSHIRTS, 25}}},
        {.numStars = 50, .unlocks = &hasLipRing},
        {.numStars = 75, .unlocks = &hasPreviewMode},
        {.numStars = 100}, // HAIR_COLORS_CHEST
        {.numStars = 125, .unlocks = &hasDrumSticks},
        {.numStars = 150, .unlocks = &hasHairHighlight},
        {.numStars = 175, .items = {{SONGS, 30}}},
        {.numStars = 200, .items = {{HATS, 21}}},
        {.numStars = 215, .items = {{TSHIRTS, 30}, {TSHIRTS, 31}}},
        {.numStars = 230, .unlocks = &hasPizza},
        {.numStars = 250, .items = {{HATS, 23}, {HATS, 24}}},
        {.numStars = 265, .unlocks = &hasBeard},
        {.numStars = 290, .coins = 30000},
        {.numStars = 305, .unlocks = &hasShirtlessMode},
        {.numStars = 320, .unlocks = &hasGlasses},
        {.numStars = 335, .items = {{SONGS, 33}}},
        {.numStars = 350, .items = {{SONGS, 34}}},
        {.numStars = 365, .unlocks = &hasTournament},
        {.numStars = 385, .unlocks = &hasThemes, .items = {{THEMES, 1}, {THEMES, 2}, {THEMES, 3}}},
        {.numStars = 405, .items = {{CHALLENGES, CHALLENGE_BUMPERS_CARS - 1}}},
        {.numStars = 425, .items = {{WORLDS, 10}, {WORLDS, 11}, {WORLDS, 12}}},
        {.numStars = 445, .coins = 100000},
        {.numStars = 465, .items = {{HATS, 27}, {HATS, 28}, {TSHIRTS, 32}, {TSHIRTS, 33}}},
        {.numStars = 485,
         .unlocks = &hasMasks,
         .items = {{MASKS, 1}, {MASKS, 2}, {TSHIRTS, 34}, {TSHIRTS, 35}}},
        {.numStars = 505, .unlocks = &hasEyebrowPiercing},
        {.numStars = 525, .items = {{SONGS, 43}, {SONGS, 44}, {SONGS, 45}}},
    };
    return chests;
}

void SharedInterface::getSurprise(int chest) {
    ChestRecord& record = surpriseData.at(chest);
    // A claimed chest returns here, so its coins are paid once. The threshold comes from the
    // record, not from the table: with 30 there, 29 stars leave the chest shut. An index outside
    // the records throws before this.
    if (record.claimed || getAmountOfUnlockedStars() < record.numStars) {
        return;
    }
    const Chest& contents = chestTable().at(chest);
    // The three kinds of contents are independent. Chest 19, for instance, sets hasThemes and also
    // gives three themes.
    if (contents.unlocks) {
        *contents.unlocks = true;
    }
    ShopManager& shop = ShopManager::getInstance();
    for (const auto [category, index] : contents.items) {
        // These subscripts are unchecked, so every category and index in the table must exist in
        // the shop.
        shop.getProductForFree(shop.categories[category].productVector[index].label);
    }
    if (contents.coins > 0) {
        host().getCoins(contents.coins);
    }
    setBooleanProperty(record.claimed, true);
}

bool SharedInterface::hasShuffleButton() {
    return surpriseData.at(SHUFFLE_CHEST).claimed;
}

bool SharedInterface::hasJorundNewHairColors() {
    return surpriseData.at(HAIR_COLORS_CHEST).claimed;
}

int SharedInterface::getAmountOfUnlockedSurprises() {
    // Counts the chests that were opened, not those that the stars would already allow.
    return std::ranges::count(surpriseData, true, &ChestRecord::claimed);
}

} // namespace zorvane
