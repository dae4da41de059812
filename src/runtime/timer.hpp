// Calls a function at a fixed interval of game time, untouched by pausing or killing tweens and listeners.
// It runs for as long as it is held.
#pragma once

#include "runtime/event.hpp"

namespace zorvane {

class Timer : public EventDispatcher {
public:
    Timer(int milliseconds, Callback<> onTimer);

private:
    void update();

    int interval; // ticks
    int elapsed = 0;
    Callback<> onTimer;
};

} // namespace zorvane
