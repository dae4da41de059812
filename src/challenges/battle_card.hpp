// A card of the card battle as it lies on the table: its back, or a picture with its attack and defence.
#pragma once

#include "challenges/card_hand.hpp"
#include "toolkit/transformable_object.hpp"

namespace zorvane {

class BattleCard : public TransformableObject {
public:
    explicit BattleCard(const Symbol& symbol = Symbol::load("challenges/BattleCard"));

    void setCard(const CardData& data);
    void showBack();
};

} // namespace zorvane
