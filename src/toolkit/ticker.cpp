/*
 * Ties a derived class's update() to the stage's frame event; the registered listener keeps its
 * owner, so stop() may release the last reference to the ticker.
 */
#include "toolkit/ticker.hpp"

#include "runtime/stage.hpp"

namespace zorvane {

Ticker::Ticker(DynEvent::Context context) : context(context), source(&stage()) {
    DynEvent::addEventListener(*source, Event::ENTER_FRAME, Listener(this, &Ticker::update).keepingOwner(),
                               context);
}

void Ticker::stop() {
    if (source) {
        DynEvent::removeEventListener(*source, Event::ENTER_FRAME, {this, &Ticker::update}, context);
    }
}

} // namespace zorvane
