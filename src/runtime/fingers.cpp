/*
 * Follows each held finger by its id and sends its events from the object beneath it up through
 * the parents. Every finger makes touch events; the one that landed last also makes the mouse
 * events, until it lifts or another lands. Moves and releases update the records before sending,
 * because listeners may call back in or change the tree.
 */
#include "runtime/fingers.hpp"

#include "runtime/stage.hpp"

namespace zorvane {

void Fingers::press(int id, Point position) {
    // If this id is still held, its old touch ends before the new one begins; otherwise this does
    // nothing.
    release(id, position);
    // The former mouse finger gets an out but no up. It stays held, and its own release later
    // sends TOUCH_END without MOUSE_UP or CLICK.
    if (primary) {
        const Finger& former = held.at(*primary);
        send(Event::MOUSE_OUT, former.under.get(), *primary, former.position);
    }
    DisplayObject& target = stage.targetAt(position);
    held[id] = {&target, &target, position, stage.overlay().contains(target)};
    primary = id;
    mouse = position;
    send(Event::TOUCH_BEGIN, &target, id, position);
    send(Event::MOUSE_DOWN, &target, id, position);
}

void Fingers::move(int id, Point position) {
    const auto found = held.find(id);
    if (found == held.end()) {
        return;
    }
    Finger& finger = found->second;
    const bool isPrimary = primary == id;
    finger.position = position;
    DisplayObject* target = &targetOf(finger);
    // Null if the former object is gone, in which case the out events below reach nobody.
    DisplayObject* former = std::exchange(finger.under, target).get();
    if (former != target) {
        send(Event::TOUCH_OUT, former, id, position);
        send(Event::TOUCH_OVER, target, id, position);
    }
    send(Event::TOUCH_MOVE, target, id, position);
    if (isPrimary) {
        mouse = position;
        if (former != target) {
            send(Event::MOUSE_OUT, former, id, position);
            send(Event::MOUSE_OVER, target, id, position);
        }
        send(Event::MOUSE_MOVE, target, id, position);
    }
}

// A finger that has not moved is still on what it was on, even if that has shrunk or slid away beneath it.
// Only something else that covers it now, or its own disappearance, takes the release from it.
void Fingers::release(int id, Point position) {
    if (!held.contains(id)) {
        return;
    }
    if (held.at(id).position != position) {
        move(id, position);
    }
    // Taken out before anything is sent, so a listener that releases the same id again finds
    // nothing to do.
    const Finger finger = held.extract(id).mapped();
    DisplayObject* target = &targetOf(finger);
    DisplayObject* under = finger.under && finger.under->isOnStage() ? finger.under.get() : nullptr;
    send(Event::TOUCH_END, under ? under : target, id, position);
    if (primary != id) {
        return;
    }
    primary.reset();
    // The release stays with the old object if a hit test at the centre of its bounds still finds
    // it. Say a button spans 0 to 100 with the finger at 97, then shrinks to 10 to 90: the finger
    // now misses it, but the centre at 50 does not, so it still gets its click.
    if (under && under != target && &stage.targetAt(under->stageBounds().center()) == under) {
        target = under;
    } else if (under && under != target) {
        send(Event::MOUSE_OUT, under, id, position);
    }
    send(Event::MOUSE_UP, target, id, position);
    // Looked up after MOUSE_UP was sent: if a listener dropped the last reference to the object,
    // this is null and no click follows.
    if (finger.pressed.get() == target) {
        send(Event::CLICK, target, id, position);
    }
}

void Fingers::cancelAll() {
    // Emptying the map first means that listeners cannot disturb this walk or release these
    // fingers a second time.
    for (const auto& [id, finger] : std::exchange(held, {})) {
        send(Event::TOUCH_END, finger.under.get(), id, finger.position);
        if (primary == id) {
            send(Event::MOUSE_OUT, finger.under.get(), id, finger.position);
            // Sent from the root, so that objects below it do not take this for a release over
            // them.
            send(Event::MOUSE_UP, finger.isOnOverlay ? &stage.overlay() : &stage, id, finger.position);
        }
    }
    primary.reset();
}

DisplayObject& Fingers::targetOf(const Finger& finger) const {
    DisplayObject& root = finger.isOnOverlay ? stage.overlay() : stage;
    DisplayObject* target = root.pressTargetAt(finger.position);
    return target ? *target : root;
}

void Fingers::send(EventType type, DisplayObject* target, int id, Point position) {
    // The way up is fixed first: a listener may take its own object out of the tree.
    std::vector<DisplayObject*> path;
    for (DisplayObject* each = target; each; each = each->parent()) {
        path.push_back(each);
    }
    for (DisplayObject* each : path) {
        each->dispatchEvent({type, target, position, id});
    }
}

} // namespace zorvane
