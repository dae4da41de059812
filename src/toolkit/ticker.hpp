// Something that works a little on every tick. Nobody needs to keep it: it lives until it is stopped.
#pragma once

#include "toolkit/dyn_event.hpp"

namespace zorvane {

class Ticker : public Object {
public:
    // Ends it where it is, without any further call.
    void stop();

protected:
    explicit Ticker(DynEvent::Context context = DynEvent::MAIN);

private:
    virtual void update() = 0;

    DynEvent::Context context;
    WeakRef<EventDispatcher> source;
};

} // namespace zorvane
