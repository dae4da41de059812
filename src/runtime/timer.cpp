/*
 * Counts frames and calls back whenever the count reaches the interval.
 */
#include "runtime/timer.hpp"

#include "platform/clock.hpp"

namespace zorvane {

// Rounded down to whole ticks: 50 ms gives 3.
Timer::Timer(int milliseconds, Callback<> onTimer)
    : interval(milliseconds * TICKS_PER_SECOND / 1000), onTimer(std::move(onTimer)) {
    addEventListener(Event::ENTER_FRAME, {this, &Timer::update});
}

void Timer::update() {
    if (++elapsed >= interval) {
        elapsed = 0;
        onTimer();
    }
}

} // namespace zorvane
