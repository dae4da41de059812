/*
 * Shows a card by moving its art between frames: one named after the card or "Back", with the
 * attack and defence as numbered frames of two child clips.
 */
#include "challenges/battle_card.hpp"

namespace zorvane {

namespace {

const ClipClass<BattleCard> clipClass("BattleCard");

} // namespace

BattleCard::BattleCard(const Symbol& symbol) : TransformableObject(symbol) {
    mouseChildren = false;
}

void BattleCard::setCard(const CardData& data) {
    gotoAndStop(data.name);
    // Frames count from 1, so an attack of 0 is frame 1 and 7 is frame 8.
    child("atk").gotoAndStop(data.attack + 1);
    child("def").gotoAndStop(data.defense + 1);
}

void BattleCard::showBack() {
    gotoAndStop("Back");
}

} // namespace zorvane
