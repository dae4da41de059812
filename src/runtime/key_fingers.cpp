/*
 * Plays keys as fingers: a key presses the object bound to its name, or else an arrow steers one
 * finger shared by all arrows on the stick. The set of keys that are down gives the stick its
 * direction and the tilt its side. Each pressed point is remembered, so that the release happens
 * where the press did.
 */
#include "runtime/key_fingers.hpp"

#include "runtime/fingers.hpp"
#include "runtime/stage.hpp"

namespace zorvane {

namespace {

constexpr std::string_view BINDINGS[] = {"left", "right", "up", "down", "dash", "jump"}; // by Key
constexpr int STICK_FINGER = -1; // real fingers count up from 0, keys down from here

// A tap on a key nudges and a hold leans further; letting go levels out faster.
constexpr double FULL_TILT = 0.5; // g
constexpr double LEAN_RATE = 0.1; // of the way left, each tick
constexpr double LEVELLING_RATE = 0.25;

int fingerOf(Key key) {
    // The key of value 0 gets finger -2 and the next one -3, which leaves -1 to the stick.
    return STICK_FINGER - 1 - static_cast<int>(key);
}

bool isDirection(Key key) {
    return key != Key::Dash && key != Key::Jump;
}

DisplayObject* topmostBound(DisplayObject& object, std::string_view binding) {
    if (!object.visible) {
        return nullptr;
    }
    // Children go from front to back and before their parent, so the frontmost, deepest match
    // wins. A hidden object rules out everything inside it.
    for (auto each = object.children().rbegin(); each != object.children().rend(); ++each) {
        if (DisplayObject* found = topmostBound(**each, binding)) {
            return found;
        }
    }
    return object.keyBinding == binding ? &object : nullptr;
}

} // namespace

void KeyFingers::press(Key key) {
    // A repeated press of a key already down stops at the insert. Otherwise the key's own binding
    // goes first, then the stick, and the fallbacks below are tried only if neither answers.
    if (!down.insert(key).second || pressBound(BINDINGS[static_cast<int>(key)], key) ||
        (isDirection(key) && pushStick())) {
        return;
    }
    if (key == Key::Up) {
        pressBound("jump", key);
    } else if (key == Key::Jump) {
        pressBound("screen", key);
    }
}

void KeyFingers::release(Key key) {
    down.erase(key);
    // A key with a landing lifts its own finger. Any other arrow steers the stick anew by the
    // arrows still down.
    if (const auto landing = landings.extract(key)) {
        fingers.release(fingerOf(key), landing.mapped());
    } else if (heldStick && isDirection(key)) {
        pushStick();
    }
}

void KeyFingers::forgetAll() {
    down.clear();
    landings.clear();
    heldStick.reset();
}

// A key never presses a window that happens to cover its object.
bool KeyFingers::pressBound(std::string_view binding, Key key) {
    const DisplayObject* bound = topmostBound(stage, binding);
    if (!bound) {
        return false;
    }
    const Point point = binding == "screen" ? stage.view().center() : bound->stageBounds().center();
    // The hit may also be an ancestor of the bound object, as when that takes no presses itself.
    // If something else covers it, nothing is pressed, yet the answer is still true, so no
    // fallback is tried.
    if (const DisplayObject& target = stage.targetAt(point);
        bound->contains(target) || target.contains(*bound)) {
        landings[key] = point;
        fingers.press(fingerOf(key), point);
    }
    return true;
}

bool KeyFingers::pushStick() {
    if (!heldStick) {
        const DisplayObject* stick = topmostBound(stage, "stick");
        // The stick's own origin must be uncovered before a finger is put on it.
        if (!stick || !stick->contains(stage.targetAt(stick->localToGlobal({})))) {
            return false;
        }
        // One point short of the edge: a stick 100 wide gives a reach of 49.
        heldStick = {stick->localToGlobal({}), stick->stageBounds().width / 2 - 1};
        fingers.press(STICK_FINGER, heldStick->center);
    }
    const Point direction{axis(Key::Left, Key::Right), axis(Key::Up, Key::Down)};
    if (std::ranges::any_of(down, isDirection)) {
        fingers.move(STICK_FINGER, heldStick->center + direction.withLength(heldStick->reach));
    } else {
        // The stick is forgotten before the release runs any listeners. Releasing at the centre
        // first moves the finger back there.
        fingers.release(STICK_FINGER, std::exchange(heldStick, std::nullopt)->center);
    }
    return true;
}

double KeyFingers::advanceTilt() {
    // Left counts as positive here. Held from rest at 0, it gives 0.05 and then 0.095; let go, the
    // next tick gives 0.07125.
    const double lean = axis(Key::Right, Key::Left);
    tilt = lean == 0 ? std::lerp(tilt, restingTilt, LEVELLING_RATE)
                     : std::lerp(tilt, lean * FULL_TILT, LEAN_RATE);
    return tilt;
}

} // namespace zorvane
