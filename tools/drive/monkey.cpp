// The driver's monkey: a player with no idea what it is doing.
#include "drive/driver.hpp"
#include "drive/sightings.hpp"

#include <array>

namespace zorvane {

namespace {

constexpr int FINGERS = 2;
constexpr int FIRST_FINGER = 100; // clear of those that a script may be holding down
constexpr std::array KEYS{Key::Left, Key::Right, Key::Up, Key::Down, Key::Dash, Key::Jump};

// Chances in each tick.
constexpr double TAP_CHANCE = 0.09;
constexpr double DRAG_CHANCE = 0.008; // for each idle finger
constexpr double KEY_CHANCE = 0.004;  // for each idle key
constexpr double LET_GO_CHANCE = 0.06;

constexpr double AIMED_SHARE = 0.85;
constexpr int AIMING_TRIES = 40;
constexpr double FASTEST_DRAG = 45; // points a tick

bool listensToPresses(const DisplayObject& object) {
    return std::ranges::any_of(
        std::array{Event::CLICK, Event::MOUSE_DOWN, Event::MOUSE_UP, Event::TOUCH_BEGIN},
        [&](EventType type) { return object.hasEventListener(type); });
}

// Many a panel listens for all its buttons, and tells them apart by name.
bool takesInput(const DisplayObject& object) {
    if (listensToPresses(object)) {
        return true;
    }
    const DisplayObject* parent = object.parent();
    return !object.name.empty() && object.mouseEnabled &&
           (object.name.starts_with("btn") || object.name.ends_with("Btn") ||
            (parent && listensToPresses(*parent)));
}

class Monkey {
public:
    Monkey(Driver& driver, std::mt19937_64& whim) : driver(driver), whim(whim) {}

    void act() {
        if (happens(TAP_CHANCE)) {
            driver.tap(choosePoint());
        }
        for (int finger = 0; finger < FINGERS; ++finger) {
            drag(finger);
        }
        for (std::size_t key = 0; key < KEYS.size(); ++key) {
            if (happens(isHeld[key] ? LET_GO_CHANCE : KEY_CHANCE)) {
                isHeld[key] = !isHeld[key];
                driver.setKey(KEYS[key], isHeld[key]);
            }
        }
    }

    void letGo() {
        for (int finger = 0; finger < FINGERS; ++finger) {
            driver.release(FIRST_FINGER + finger);
        }
        for (std::size_t key = 0; key < KEYS.size(); ++key) {
            if (isHeld[key]) {
                driver.setKey(KEYS[key], false);
            }
        }
    }

private:
    struct Drag {
        Point position;
        Point velocity;
    };

    void drag(int finger) {
        std::optional<Drag>& held = drags[finger];
        if (!held) {
            if (happens(DRAG_CHANCE)) {
                const Rect velocities = Rect{}.inflated(FASTEST_DRAG * fraction());
                held = {choosePoint(), pointIn(velocities)};
                driver.press(FIRST_FINGER + finger, held->position);
            }
        } else if (happens(LET_GO_CHANCE)) {
            held.reset();
            driver.release(FIRST_FINGER + finger);
        } else {
            held->position = held->position + held->velocity;
            driver.move(FIRST_FINGER + finger, held->position);
        }
    }

    Point choosePoint() {
        std::vector<DisplayObject*> targets;
        if (happens(AIMED_SHARE)) {
            for (DisplayObject* root : {static_cast<DisplayObject*>(&stage()), &stage().overlay()}) {
                std::ranges::copy_if(visibleOfType<DisplayObject>(*root), std::back_inserter(targets),
                                     [](const DisplayObject* object) { return takesInput(*object); });
            }
        }
        for (int tries = 0; tries < AIMING_TRIES && !targets.empty(); ++tries) {
            const DisplayObject& target = *targets[whim() % targets.size()];
            const Rect shown = target.stageBounds().intersection(stage().view());
            if (const Point point = pointIn(shown);
                !shown.isEmpty() && target.contains(stage().targetAt(point))) {
                return point;
            }
        }
        return pointIn(stage().view());
    }

    double fraction() { return std::ldexp(static_cast<double>(whim() >> 11), -53); }
    bool happens(double chance) { return fraction() < chance; }
    Point pointIn(const Rect& area) {
        return {area.x + area.width * fraction(), area.y + area.height * fraction()};
    }

    Driver& driver;
    std::mt19937_64& whim;
    std::array<std::optional<Drag>, FINGERS> drags;
    std::array<bool, KEYS.size()> isHeld{};
};

} // namespace

void Driver::monkey(int ticks) {
    Monkey player(*this, whim);
    for (int tick = 0; tick < ticks; ++tick) {
        player.act();
        wait();
    }
    player.letGo();
}

} // namespace zorvane
