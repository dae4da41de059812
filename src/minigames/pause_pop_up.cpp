/*
 * Fades in a window whose buttons each run one of the owner's actions; while a tournament is
 * active, restart and quit are greyed out and get no listener, which leaves resume as the only
 * answer.
 */
#include "minigames/pause_pop_up.hpp"

#include "app/main.hpp"
#include "runtime/tween.hpp"
#include "toolkit/dyn_event.hpp"

namespace zorvane {
namespace {

constexpr double FADE_SECONDS = 0.2;
constexpr double GREYED_ALPHA = 0.2;

} // namespace

PausePopUp::PausePopUp(const Actions& actions) : ModalWindow("minigames/PausePopUp") {
    themeTitle(window.text("title"));
    window.alpha = 0;
    Tween::to(window, FADE_SECONDS, {.alpha = 1});
    Main::playSound(SND_HIT);

    const bool mayLeave = !Main::mainObject->isTournamentActive();
    offer("btnResume", actions.resume, true);
    offer("btnRestart", actions.restart, mayLeave);
    offer("btnQuit", actions.quit, mayLeave);
}

void PausePopUp::offer(std::string_view buttonName, const Callback<>& action, bool isAllowed) {
    Clip& button = window.child(buttonName);
    if (isAllowed) {
        DynEvent::addEventListener(button, Event::CLICK, {this, &PausePopUp::choose, action});
    } else {
        button.alpha = GREYED_ALPHA;
    }
}

void PausePopUp::choose(const Callback<>& action) {
    // The flag is set before the action runs, so a further press finds it taken even if it comes
    // during the action.
    if (!std::exchange(hasAnswer, true)) {
        Main::playSound(SND_HIT);
        action();
    }
}

} // namespace zorvane
