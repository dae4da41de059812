/*
 * Counts the ticks on which its gate, if it has one, is open. At the total it stops listening
 * before it calls the function, which is thereby called once.
 */
#include "toolkit/waiter.hpp"

namespace zorvane {

Ref<Waiter> Waiter::after(int frames, Callback<> onComplete, Ref<Gate> trigger) {
    return make<Waiter>(frames, std::move(onComplete), std::move(trigger));
}

Waiter::Waiter(int frames, Callback<> onComplete, Ref<Gate> trigger)
    : totalTime(frames), onComplete(std::move(onComplete)), trigger(std::move(trigger)) {}

void Waiter::update() {
    if (!trigger || trigger->value) {
        ++currentTime;
    }
    if (currentTime >= totalTime) {
        stop();
        std::exchange(onComplete, {})();
    }
}

} // namespace zorvane
