// A player with no idea what it is doing: it taps, drags, holds keys, tilts and wanders off at random.
#pragma once

#include "drive/driver.hpp"

#include <array>

namespace zorvane {

class Monkey {
public:
    Monkey(Driver& driver, std::mt19937_64& whim) : driver(driver), whim(whim) {}

    // The input of one tick.
    void act();
    // Lifts every finger and key, and comes back if it is away.
    void letGo();
    bool isAway() const { return hasLeft; }

private:
    static constexpr int FINGERS = 2;
    static constexpr std::array KEYS{Key::Left, Key::Right, Key::Up, Key::Down, Key::Dash, Key::Jump};

    struct Drag {
        Point position;
        Point velocity;
    };

    void tap();
    void swipe();
    void drag(int finger);
    void leave();
    std::optional<Point> choosePoint();
    Point aim();

    double fraction();
    bool happens(double chance) { return fraction() < chance; }
    Point pointIn(const Rect& area);

    Driver& driver;
    std::mt19937_64& whim;
    std::array<std::optional<Drag>, FINGERS> drags;
    std::array<bool, KEYS.size()> isHeld{};
    bool hasLeft = false;
};

} // namespace zorvane
