// Turns fingers on the screen into touch and mouse events that rise through the display tree.
#pragma once

#include "runtime/display_object.hpp"

#include <map>

namespace zorvane {

class Stage;

class Fingers {
public:
    explicit Fingers(Stage& stage) : stage(stage) {}

    void press(int id, Point position);
    void move(int id, Point position);
    void release(int id, Point position);
    // Lifts every finger without a click, as when the game loses the focus.
    void cancelAll();

    Point mousePosition() const { return mouse; }

private:
    struct Finger {
        WeakRef<DisplayObject> pressed;
        WeakRef<DisplayObject> under;
        Point position;
        bool isOnOverlay = false; // a finger stays in the tree on which it landed
    };

    DisplayObject& targetOf(const Finger& finger) const;
    void send(EventType type, DisplayObject* target, int id, Point position);

    Stage& stage;
    std::map<int, Finger> held;
    std::optional<int> primary; // the finger that also makes the mouse events
    Point mouse;
};

} // namespace zorvane
