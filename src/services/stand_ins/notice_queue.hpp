// Makes calls on the next tick, as a platform's service answers with events and never from within a request.
#pragma once

#include "runtime/event.hpp"

namespace zorvane {

class NoticeQueue : public EventDispatcher {
public:
    NoticeQueue() { addEventListener(Event::ENTER_FRAME, {this, &NoticeQueue::deliver}); }

    void post(Callback<> notice) { pending.push_back(std::move(notice)); }

private:
    void deliver() {
        for (const Callback<>& notice : std::exchange(pending, {})) {
            notice();
        }
    }

    std::vector<Callback<>> pending;
};

} // namespace zorvane
