#include "shell/screen_template.hpp"

#include "app/main.hpp"
#include "toolkit/dyn_event.hpp"

namespace zorvane {

void ScreenTemplate::buildScreen() {
    notify(AppDelegateEvent::DID_BUILD_SCREEN);
}

void ScreenTemplate::destroyScreen() {
    // In this order, because the next screen is built on the notice and may be of the same kind.
    DynEvent::stopAllContextEventListeners(listenerContext);
    notify(AppDelegateEvent::DID_DESTROY_SCREEN);
}

void ScreenTemplate::listen(EventDispatcher& target, EventType type, const Listener& listener) const {
    DynEvent::addEventListener(target, type, listener, listenerContext);
}

Callback<> ScreenTemplate::cue(SoundName sound) {
    return [sound] { Main::playSound(sound); };
}

} // namespace zorvane
