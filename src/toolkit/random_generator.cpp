/*
 * Draws random numbers by rejection: a value still in the history is drawn again until a new one
 * comes up. The history is therefore what both the no-repeat rule and the depth rule act on. The
 * static helpers for shuffling lists and trading properties do not touch it.
 */
#include "toolkit/random_generator.hpp"

#include "platform/random.hpp"

#include <limits>

namespace zorvane {

RandomGenerator::RandomGenerator(double min, double max, bool intOnly, bool canRepeat, int depth,
                                 bool dynamic)
    : min(min), max(max), intOnly(intOnly), canRepeat(canRepeat), depth(depth), isDynamic(dynamic) {}

double RandomGenerator::shuffle() {
    if (!canRepeat && isUsedUp()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // With a depth of 2 and three values held, dropping the oldest leaves two to avoid. A used-up
    // range must also give one back, or the loop below would never end.
    if (canRepeat && (std::ssize(alreadyShuffled) == depth + 1 || isUsedUp())) {
        forgetOldest();
    }
    double value = draw();
    while (std::ranges::count(alreadyShuffled, value) > 0) {
        value = draw();
    }
    alreadyShuffled.push_back(value);
    if (isDynamic) {
        depth = static_cast<int>(std::lround(Random::next()));
        if (std::ssize(alreadyShuffled) >= max - min) {
            forgetOldest();
        }
    }
    return value;
}

double RandomGenerator::draw() const {
    const double value = Random::next() * (max - min) + min;
    if (!intOnly) {
        return value;
    }
    return Random::next() < 0.5 ? std::floor(value) : std::ceil(value);
}

bool RandomGenerator::isUsedUp() const {
    // Whole numbers from 1 to 3 are used up at 3 values.
    return (intOnly || min == max) && std::ssize(alreadyShuffled) >= std::abs(max - min) + 1;
}

void RandomGenerator::spliceNumber(double value) {
    std::erase(alreadyShuffled, value);
}

std::size_t RandomGenerator::pickIndex(std::size_t count) {
    // The count must be at least 1, as 0 would wrap around; callers ask only while looping over a
    // list's elements.
    return std::lround(Random::next() * static_cast<double>(count - 1));
}

void RandomGenerator::swapProperties(DisplayObject& a, DisplayObject& b,
                                     std::initializer_list<Property> properties) {
    for (const Property property : properties) {
        const double first = getProperty(a, property);
        setProperty(a, property, getProperty(b, property));
        setProperty(b, property, first);
    }
}

} // namespace zorvane
