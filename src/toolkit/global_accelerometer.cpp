/*
 * Stores the x acceleration from each event while its stage listener is registered, for the game
 * to poll.
 */
#include "toolkit/global_accelerometer.hpp"

#include "runtime/stage.hpp"
#include "toolkit/dyn_event.hpp"

namespace zorvane::GlobalAccelerometer {

namespace {

double accX = 0;

void onUpdate(const Event& event) {
    accX = event.acceleration.x;
}

} // namespace

void createAccelerometer() {
    accX = 0;
    resumeAccelerometer();
}

void pauseAccelerometer() {
    DynEvent::removeEventListener(stage(), Event::ACCELEROMETER, &onUpdate);
}

void resumeAccelerometer() {
    // A repeated resume adds nothing, as the registry ignores an identical record.
    DynEvent::addEventListener(stage(), Event::ACCELEROMETER, &onUpdate);
}

double getX() {
    return accX;
}

} // namespace zorvane::GlobalAccelerometer
