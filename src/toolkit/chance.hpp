// The usual kinds of draw, each made of one random number.
#pragma once

#include "platform/random.hpp"

#include <cmath>
#include <iterator>

namespace zorvane::Chance {

inline double between(double from, double to) {
    return std::lerp(from, to, Random::next());
}

// A whole number from 0 to `count` - 1.
inline int below(int count) {
    return static_cast<int>(count * Random::next());
}

// A whole number from 0 to `most`; the two ends come half as often as the rest.
inline int upTo(int most) {
    return static_cast<int>(std::lround(most * Random::next()));
}

// The list must not be empty.
template <class List>
auto anyOf(const List& list) {
    return list[below(static_cast<int>(std::size(list)))];
}

} // namespace zorvane::Chance
