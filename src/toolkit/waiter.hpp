// A delay counted in ticks, which calls a function once.
//
//     Waiter::after(60, {this, &Board::nextTurn});
#pragma once

#include "toolkit/ticker.hpp"

namespace zorvane {

class Waiter : public Ticker {
public:
    // Ticks count only while it is open.
    struct Gate : Object {
        bool value = false;
    };

    // Even a wait of 0 ticks ends on the next tick, never at once. Keep the answer only to cancel the wait.
    static Ref<Waiter> after(int frames, Callback<> onComplete, Ref<Gate> trigger = {});

    Waiter(int frames, Callback<> onComplete, Ref<Gate> trigger = {});
    void breakApart() { stop(); }

private:
    void update() override;

    int currentTime = 0;
    int totalTime;
    Callback<> onComplete;
    Ref<Gate> trigger;
};

} // namespace zorvane
