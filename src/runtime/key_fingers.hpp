// A desktop's stand-in for further fingers and for tilting: keys press the objects that art marks for them.
#pragma once

#include "platform/input.hpp"
#include "runtime/display_object.hpp"

#include <map>
#include <set>

namespace zorvane {

class Fingers;
class Stage;

class KeyFingers {
public:
    KeyFingers(Stage& stage, Fingers& fingers) : stage(stage), fingers(fingers) {}

    void press(Key key);
    void release(Key key);
    // For when their fingers have been cancelled.
    void forgetAll();

    void setTilt(double acceleration) { tilt = restingTilt = acceleration; }
    // Eases the tilt one tick towards what the keys ask for, and answers it.
    double advanceTilt();

private:
    struct Stick {
        Point center;
        double reach;
    };

    bool pressBound(std::string_view binding, Key key);
    bool pushStick();
    double axis(Key negative, Key positive) const {
        return down.contains(positive) - down.contains(negative);
    }

    Stage& stage;
    Fingers& fingers;
    std::set<Key> down;
    std::map<Key, Point> landings;
    std::optional<Stick> heldStick;
    double tilt = 0; // g
    double restingTilt = 0;
};

} // namespace zorvane
