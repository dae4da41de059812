// The boosts, by their index in the shop.
#pragma once

namespace zorvane {

enum Boost {
    NO_BOOST,
    DOUBLE_PROFIT_BOOST,
    TRIPLE_PROFIT_BOOST,
    EXTRA_LIFE_BOOST,
    SMALLIFIER_BOOST,
    SUPER_PROTECTION_BOOST,
    TURBO_MODE_BOOST
};

} // namespace zorvane
