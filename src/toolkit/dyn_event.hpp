// The registry of the game's listeners, which lets a whole context of them be stopped, or all be paused.
//
//     DynEvent::addEventListener(*this, Event::ENTER_FRAME, {this, &SwingGame::update}, context);
//
// It keeps neither a target nor a listener's owner alive.
#pragma once

#include "runtime/event.hpp"

namespace zorvane::DynEvent {

using Context = std::string_view;

inline constexpr Context MAIN = "MAIN";

// Does nothing when all four are recorded already.
void addEventListener(EventDispatcher& target, EventType type, const Listener& listener,
                      Context context = MAIN);
// Does nothing unless all four match a record.
void removeEventListener(EventDispatcher& target, EventType type, const Listener& listener,
                         Context context = MAIN);

// Listeners added during the pause are live at once.
void pauseAllEventListeners();
void unpauseAllEventListeners();
void stopAllContextEventListeners(Context context = MAIN);
// Waits, pulses and counters end too, without their calls.
void stopAllEventListeners();

// How many are recorded.
int count();

} // namespace zorvane::DynEvent
