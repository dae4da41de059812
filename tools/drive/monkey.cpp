/*
 * Plays the game by random input: taps, swipes, drags, keys, tilts and spells away from it.
 * Driver::monkey lets a Monkey act once before each tick and has it let go at the end. Taps,
 * swipes and drags start at choosePoint, which mostly aims at something that takes input, and may
 * then drop the press if it would hit a button listed in RELUCTANCES. The driver hands over its
 * own generator, separate from the game's chance.
 */
#include "drive/monkey.hpp"

#include "drive/sightings.hpp"
#include "shell/pop_up_window.hpp"

namespace zorvane {

namespace {

constexpr int FIRST_FINGER = 100; // clear of those that a script may be holding down
// One below the dragging fingers, so a swipe does not lift one of them.
constexpr int SWIPING_FINGER = FIRST_FINGER - 1;

// Chances in each tick.
constexpr double TAP_CHANCE = 0.09;
constexpr double DRAG_CHANCE = 0.012; // for each idle finger
constexpr double SWIPE_CHANCE = 0.025;
constexpr double KEY_CHANCE = 0.004; // for each idle key
constexpr double LET_GO_CHANCE = 0.06;
constexpr double TILT_CHANCE = 0.01;
// A chance of 0.0007 a tick leaves about once in 1400 ticks, and 0.03 returns after some 33.
constexpr double LEAVE_CHANCE = 0.0007;
constexpr double RETURN_CHANCE = 0.03;

constexpr double DOUBLE_TAP_SHARE = 0.08;
constexpr double LONG_ABSENCE_SHARE = 0.5;
constexpr std::chrono::hours LONGEST_ABSENCE{30};
constexpr double AIMED_SHARE = 0.85;
constexpr int AIMING_TRIES = 40;
constexpr double FASTEST_DRAG = 45; // points a tick
constexpr double LONGEST_SWIPE = 1200;
constexpr double ONWARD_SWIPE_SHARE = 0.7;

// The share of the presses on these that are really made. A monkey that took every way out would never see
// the end of a match, a tournament or a video.
constexpr std::pair<std::string_view, double> RELUCTANCES[]{{"pauseBtn", 0.01},
                                                            {"btnQuit", 0.3},
                                                            {"btnRestart", 0.2},
                                                            {"btnClose", 0.05},
                                                            {"backBtn", 0.4},
                                                            {"freeCoinsBtn", 0.4},
                                                            {"fbBtn", 0.2},
                                                            {"ttBtn", 0.2},
                                                            {"igBtn", 0.2},
                                                            {"prizeNotification", 0.1},
                                                            {"giftNotification", 0.15},
                                                            {"settingsNotification", 0.1}};

constexpr double GIVING_UP_SHARE = 0.03; // of a tournament

double willingnessToPress(const DisplayObject& target, const Driver& driver) {
    if (target.name == "btnYes" && driver.value("popup") == PopUpWindow::LEAVE_TITLE) {
        return GIVING_UP_SHARE;
    }
    // Climbs from what was hit to its parents, as a press may land on a part inside a button. The
    // nearest listed name decides.
    for (const DisplayObject* link = &target; link; link = link->parent()) {
        for (const auto& [name, share] : RELUCTANCES) {
            if (link->name == name) {
                return share;
            }
        }
    }
    return 1;
}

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
    // A named child counts if its name marks it as a button, such as btnQuit or pauseBtn, or if
    // its parent does the listening.
    return !object.name.empty() && object.mouseEnabled &&
           (object.name.starts_with("btn") || object.name.ends_with("Btn") ||
            (parent && listensToPresses(*parent)));
}

} // namespace

void Monkey::act() {
    // While away no input is sent. Coming back goes through letGo, so the fingers and keys held on
    // leaving are lifted as the game resumes.
    if (hasLeft) {
        if (happens(RETURN_CHANCE)) {
            letGo();
        }
        return;
    }
    if (happens(TAP_CHANCE)) {
        tap();
    }
    if (happens(SWIPE_CHANCE)) {
        swipe();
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
    if (happens(TILT_CHANCE)) {
        driver.tilt(2 * fraction() - 1);
    }
    if (happens(LEAVE_CHANCE)) {
        leave();
    }
}

void Monkey::letGo() {
    // The game is active again before the rest is lifted, and is told so only if it was left.
    if (std::exchange(hasLeft, false)) {
        driver.setActive(true);
    }
    for (int finger = 0; finger < FINGERS; ++finger) {
        drags[finger].reset();
        // Driver::release ignores a finger that is not down, so no test is needed here.
        driver.release(FIRST_FINGER + finger);
    }
    for (std::size_t key = 0; key < KEYS.size(); ++key) {
        if (std::exchange(isHeld[key], false)) {
            driver.setKey(KEYS[key], false);
        }
    }
    driver.tilt(0);
}

void Monkey::tap() {
    if (const std::optional<Point> point = choosePoint()) {
        driver.tap(*point);
        if (happens(DOUBLE_TAP_SHARE)) {
            driver.tap(*point);
        }
    }
}

// All at once, before a tap can cut it short: it is what reaches the far end of a list.
void Monkey::swipe() {
    if (const std::optional<Point> start = choosePoint()) {
        const double length = LONGEST_SWIPE * fraction();
        // Negative goes left or up, the way on through pages and lists, so it is drawn more often.
        const double shift = happens(ONWARD_SWIPE_SHARE) ? -length : length;
        const Point way = happens(0.5) ? Point{shift, 0} : Point{0, shift};
        driver.press(SWIPING_FINGER, *start);
        // Three steps before the next tick: a length of 600 takes the finger 60, 300 and then 600
        // from the start.
        for (const double share : {0.1, 0.5, 1.0}) {
            driver.move(SWIPING_FINGER, *start + way * share);
        }
        driver.release(SWIPING_FINGER);
    }
}

void Monkey::drag(int finger) {
    std::optional<Drag>& held = drags[finger];
    if (!held) {
        if (const std::optional<Point> start = happens(DRAG_CHANCE) ? choosePoint() : std::nullopt) {
            // A random point in a square about the origin serves as the velocity.
            held = {*start, pointIn(Rect{}.inflated(FASTEST_DRAG * fraction()))};
            driver.press(FIRST_FINGER + finger, held->position);
        }
    } else if (happens(LET_GO_CHANCE)) {
        held.reset();
        driver.release(FIRST_FINGER + finger);
    } else {
        // Not held to the view, so a long drag can run off the screen.
        held->position = held->position + held->velocity;
        driver.move(FIRST_FINGER + finger, held->position);
    }
}

void Monkey::leave() {
    hasLeft = true;
    driver.setActive(false);
    if (happens(LONG_ABSENCE_SHARE)) {
        // A draw of 0.25 skips 7.5 hours, or 27000 seconds. Rounded because the date moves in
        // whole seconds.
        driver.advanceDate(std::chrono::round<std::chrono::seconds>(LONGEST_ABSENCE * fraction()));
    }
}

std::optional<Point> Monkey::choosePoint() {
    const Point point = happens(AIMED_SHARE) ? aim() : pointIn(stage().view());
    // Judged by what the point really hits, which may not be what was aimed at. Callers do nothing
    // when refused.
    return happens(willingnessToPress(stage().targetAt(point), driver)) ? std::optional(point) : std::nullopt;
}

Point Monkey::aim() {
    std::vector<DisplayObject*> targets;
    for (DisplayObject* root : {static_cast<DisplayObject*>(&stage()), &stage().overlay()}) {
        std::ranges::copy_if(visibleOfType<DisplayObject>(*root), std::back_inserter(targets),
                             [](const DisplayObject* object) { return takesInput(*object); });
    }
    // Picks again when the target has no part in view or something else covers the point. After 40
    // tries, or with no targets, a point anywhere in the view will do.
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

double Monkey::fraction() {
    // The top 53 bits fit a double exactly, so the result runs from 0 up to but not including 1.
    // Unlike the standard distributions, this does not vary with the library.
    return std::ldexp(static_cast<double>(whim() >> 11), -53);
}

Point Monkey::pointIn(const Rect& area) {
    return {area.x + area.width * fraction(), area.y + area.height * fraction()};
}

void Driver::monkey(int ticks) {
    Monkey player(*this, whim);
    for (int tick = 0; tick < ticks; ++tick) {
        player.act();
        wait();
    }
    // Without this, keys and fingers could still be down when the next line of a script runs.
    player.letGo();
}

} // namespace zorvane
