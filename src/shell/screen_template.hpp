// The base of every full screen. The application makes a new one for each visit, and frees it on leaving.
#pragma once

#include "runtime/clip.hpp"
#include "shell/app_delegate_event.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {

class ScreenTemplate : public Clip {
public:
    // Listeners registered in this context end with the screen.
    const std::string listenerContext;

    void notify(EventType type) { AppDelegateEvent::notify(*this, type); }

    // A screen lays itself out, and calls this one once it is ready for input: only then is the top bar too.
    virtual void buildScreen();
    // A screen may play an exit, and calls this one at its end. On the way into a game it must do so at once.
    virtual void destroyScreen();

protected:
    // As in `ScreenTemplate("shell/GameMenu", "ctxGameMenu")`.
    ScreenTemplate(std::string_view symbolName, std::string_view context)
        : Clip(symbolName), listenerContext(context) {}

    // Registers a listener in the screen's context.
    void listen(EventDispatcher& target, EventType type, const Listener& listener) const;
    // A call that plays a sound, for the end of a tween.
    static Callback<> cue(SoundName sound);
};

} // namespace zorvane
