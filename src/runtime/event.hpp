// Events, and the objects that announce them.
#pragma once

#include "platform/geometry.hpp"
#include "runtime/callback.hpp"

#include <string_view>
#include <vector>

namespace zorvane {

class DisplayObject;

using EventType = std::string_view; // always a constant

struct Event {
    // Every tick, to every object that listens, whether it is shown or not.
    static constexpr EventType ENTER_FRAME = "enterFrame";
    static constexpr EventType ADDED_TO_STAGE = "addedToStage";

    // From the finger that landed last. These rise from the target to the stage.
    static constexpr EventType MOUSE_DOWN = "mouseDown";
    static constexpr EventType MOUSE_MOVE = "mouseMove";
    static constexpr EventType MOUSE_UP = "mouseUp";
    static constexpr EventType MOUSE_OVER = "mouseOver";
    static constexpr EventType MOUSE_OUT = "mouseOut";
    static constexpr EventType CLICK = "click"; // after a release over the object that was pressed

    // From every finger; these rise too. Over and out come only when a finger slides between objects.
    static constexpr EventType TOUCH_BEGIN = "touchBegin";
    static constexpr EventType TOUCH_MOVE = "touchMove";
    static constexpr EventType TOUCH_END = "touchEnd";
    static constexpr EventType TOUCH_OVER = "touchOver";
    static constexpr EventType TOUCH_OUT = "touchOut";

    // On the stage.
    static constexpr EventType ACTIVATE = "activate";
    static constexpr EventType DEACTIVATE = "deactivate";
    static constexpr EventType ACCELEROMETER = "accelerometer";

    EventType type;
    DisplayObject* target = nullptr; // valid until the event ends
    Point position{};                // of the finger, on the stage
    int touchId = 0;
    Point acceleration{}; // in g
};

using Listener = Callback<const Event&>;

// Listeners hear an event in the order they were added; one removed meanwhile no longer hears it.
class EventDispatcher : public Object {
public:
    // Adding an equal listener again has no effect.
    void addEventListener(EventType type, const Listener& listener);
    void removeEventListener(EventType type, const Listener& listener);
    bool hasEventListener(EventType type) const;
    // Reaches this object's own listeners only.
    void dispatchEvent(const Event& event);

    static void broadcastEnterFrame();

private:
    struct Registration;
    using Registrations = std::vector<std::shared_ptr<Registration>>;

    static std::vector<std::weak_ptr<Registration>> tickRegistrations;
    Registrations registrations;
};

} // namespace zorvane
