// Draws from a range that avoid recent values, and shuffles.
#pragma once

#include "runtime/tween.hpp"

#include <vector>

namespace zorvane {

class RandomGenerator {
public:
    // With repeats, a draw differs from the `depth` before it. A dynamic depth is 0 or 1, by chance.
    explicit RandomGenerator(double min = 0, double max = 1, bool intOnly = true, bool canRepeat = false,
                             int depth = 0, bool dynamic = false);

    // The ends of a whole range come half as often as the rest. NaN once a range without repeats is used up.
    double shuffle();
    // The same, for a whole range that is not used up.
    int shuffleInt() { return static_cast<int>(shuffle()); }
    // Lets a value be drawn again.
    void spliceNumber(double value);

    template <class List>
    static void randomizeVector(List& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::swap(list[i], list[pickIndex(list.size())]);
        }
    }

    // The objects, a list of pointers or references of any kind, trade the values of those properties.
    template <class List>
    static void randomizeObjects(const List& objects, std::initializer_list<Property> properties) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            swapProperties(*objects[i], *objects[pickIndex(objects.size())], properties);
        }
    }

    std::vector<double> alreadyShuffled; // oldest first

private:
    static std::size_t pickIndex(std::size_t count);
    static void swapProperties(DisplayObject& a, DisplayObject& b,
                               std::initializer_list<Property> properties);
    double draw() const;
    bool isUsedUp() const;
    void forgetOldest() { alreadyShuffled.erase(alreadyShuffled.begin()); }

    double min;
    double max;
    bool intOnly;
    bool canRepeat;
    int depth;
    bool isDynamic;
};

} // namespace zorvane
