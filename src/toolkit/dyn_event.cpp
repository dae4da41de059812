/*
 * Keeps one list of listener registrations and mirrors it onto the targets. Adding a listener
 * records it and attaches it; pausing detaches the records but leaves them listed, so that
 * unpausing can attach them again. Removing one, a context or everything goes through a single
 * pass, which also ends records whose target or owner is gone.
 */
#include "toolkit/dyn_event.hpp"

#include <string>

namespace zorvane::DynEvent {

namespace {

struct DynEventStruct {
    WeakRef<EventDispatcher> currentTarget;
    EventType type;
    Listener callFunction;
    std::string context;

    // Compares all four fields, so the same listener under another context is a separate record.
    bool operator==(const DynEventStruct&) const = default;
    bool isAlive() const { return currentTarget && callFunction; }

    void attach() const {
        if (isAlive()) {
            currentTarget->addEventListener(type, callFunction);
        }
    }

    // Needs only the target, so a listener whose owner is gone is still taken off a living target.
    void detach() const {
        if (currentTarget) {
            currentTarget->removeEventListener(type, callFunction);
        }
    }
};

std::vector<DynEventStruct> eventsArray;

// Ends the chosen registrations, and those whose target or owner is gone.
void stopWhere(const auto& isChosen) {
    const Object::Reprieve untilListIsWhole; // a record may be all that keeps its owner
    std::erase_if(eventsArray, [&](const DynEventStruct& record) {
        const bool ends = !record.isAlive() || isChosen(record);
        if (ends) {
            record.detach();
        }
        return ends;
    });
}

void dropDead() {
    // Choosing none leaves just the dead records to go.
    stopWhere([](const DynEventStruct&) { return false; });
}

} // namespace

void addEventListener(EventDispatcher& target, EventType type, const Listener& listener, Context context) {
    dropDead();
    DynEventStruct record{&target, type, listener, std::string(context)};
    if (std::ranges::find(eventsArray, record) == eventsArray.end()) {
        record.attach();
        eventsArray.push_back(std::move(record));
    }
}

void removeEventListener(EventDispatcher& target, EventType type, const Listener& listener, Context context) {
    const DynEventStruct wanted{&target, type, listener, std::string(context)};
    stopWhere([&](const DynEventStruct& record) { return record == wanted; });
}

void pauseAllEventListeners() {
    std::ranges::for_each(eventsArray, &DynEventStruct::detach);
}

void unpauseAllEventListeners() {
    std::ranges::for_each(eventsArray, &DynEventStruct::attach);
}

void stopAllContextEventListeners(Context context) {
    stopWhere([&](const DynEventStruct& record) { return record.context == context; });
}

void stopAllEventListeners() {
    stopWhere([](const DynEventStruct&) { return true; });
}

int count() {
    // Dead records stay listed until some pass runs, so they are cleared before counting.
    dropDead();
    return static_cast<int>(eventsArray.size());
}

} // namespace zorvane::DynEvent
