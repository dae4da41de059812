// What one slot of the bonus wheel holds, and how it is shown and paid.
#pragma once

#include "runtime/clip.hpp"

namespace zorvane {

struct WheelPrize {
    // Also the frames of rewards/WheelPrize.
    enum Kind {
        GIFT_1 = 1,
        GIFT_3,
        GIFT_5,
        COINS_1000,
        COINS_500,
        STAR,
        COINS_3,
        HAIR_SPRAY,
        NOTHING,
        PRODUCT
    };

    Kind kind = NOTHING;
    std::string product{}; // its label

    // A product that the player lacks, or with bad luck nothing.
    static WheelPrize drawItem();

    void showOn(Clip& picture) const;
    // Answers the line that announces it.
    std::string pay() const;
};

} // namespace zorvane
