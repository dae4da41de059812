/*
 * Keeps listeners as shared registrations owned by the object they were added to, and calls them
 * in a way that lets them add or remove listeners meanwhile. Frame listeners are also entered,
 * weakly, in one static list for all dispatchers, so a tick reaches them without a walk through
 * the display tree. Freeing an object thus ends its entries there too.
 */
#include "runtime/event.hpp"

#include <algorithm>

namespace zorvane {

struct EventDispatcher::Registration {
    EventType type;
    Listener listener;
    // Reads as null once the last reference is dropped, even while a reprieve still keeps the
    // object in memory, so a condemned object hears no more ticks.
    WeakRef<EventDispatcher> source;
    bool isRemoved = false;
};

std::vector<std::weak_ptr<EventDispatcher::Registration>> EventDispatcher::tickRegistrations;

void EventDispatcher::addEventListener(EventType type, const Listener& listener) {
    std::erase_if(registrations, [](const auto& entry) { return !entry->listener; });
    for (const auto& entry : registrations) {
        if (entry->type == type && entry->listener == listener) {
            return;
        }
    }
    registrations.push_back(std::make_shared<Registration>(Registration{type, listener, this}));
    if (type == Event::ENTER_FRAME) {
        tickRegistrations.push_back(registrations.back());
    }
}

void EventDispatcher::removeEventListener(EventType type, const Listener& listener) {
    const Reprieve whileErasing; // the listener may be all that holds this object
    const auto found = std::ranges::find_if(
        registrations, [&](const auto& entry) { return entry->type == type && entry->listener == listener; });
    // The flag must be set as well as the entry erased: a dispatch under way walks its own copy of
    // the list and would still call the listener.
    if (found != registrations.end()) {
        (*found)->isRemoved = true;
        registrations.erase(found);
    }
}

bool EventDispatcher::hasEventListener(EventType type) const {
    return std::ranges::any_of(registrations,
                               [&](const auto& entry) { return entry->type == type && entry->listener; });
}

void EventDispatcher::dispatchEvent(const Event& event) {
    const Reprieve untilDispatched;
    // The copy keeps the walk valid when a listener changes the list. Listeners added meanwhile
    // are not in it and wait for the next event.
    for (const auto& entry : Registrations(registrations)) {
        if (entry->type == event.type && !entry->isRemoved) {
            entry->listener(event);
        }
    }
}

void EventDispatcher::broadcastEnterFrame() {
    const Reprieve untilDispatched;
    std::erase_if(tickRegistrations, [](const auto& entry) { return entry.expired(); });
    // Listeners added on the way join the end of the list and wait for the next tick.
    for (std::size_t i = 0, count = tickRegistrations.size(); i < count; ++i) {
        // Holding the registration here keeps the listener alive while it runs, even if it removes
        // itself.
        const auto entry = tickRegistrations[i].lock();
        if (entry && !entry->isRemoved && entry->source) {
            entry->listener(Event{Event::ENTER_FRAME});
        }
    }
}

} // namespace zorvane
