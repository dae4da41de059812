// The way from anywhere to the title screen, as a player would take it.
#include "app/main.hpp"
#include "drive/driver.hpp"
#include "drive/sightings.hpp"
#include "shell/pop_up_window.hpp"

namespace zorvane {

namespace {

constexpr int STEP_TICKS = 45;
constexpr int LONGEST_WAY_TICKS = 2 * Driver::PATIENCE_TICKS; // a tournament's match has to be played out

// Where a press would reach an object of that name.
std::optional<Point> reachable(std::string_view name) {
    for (const Sighting& sighting : sightingsOf(name)) {
        const std::optional<Point> middle = sighting.middle();
        // What a press at that point would hit has to belong to the object. One that is covered is
        // passed over, and a lower one of the same name may still serve.
        if (middle && sighting.object->contains(stage().targetAt(*middle))) {
            return middle;
        }
    }
    return std::nullopt;
}

// The order of the names is their priority, and the first that can be reached wins. "btnYes" is
// tried only when the pop-up asks about leaving. During a tournament neither quitting nor pausing
// is offered, so its match goes on.
std::optional<Point> wayOut(const Driver& driver) {
    const bool mayQuit = !driver.application().isTournamentActive();
    const bool isAskedToLeave = driver.value("popup") == PopUpWindow::LEAVE_TITLE;
    for (const char* name :
         {"btnClose", "btnOk", isAskedToLeave ? "btnYes" : "btnNo", "btnNo", "okBtn", "cancelBtn", "closeBtn",
          "btnOpen", mayQuit ? "btnQuit" : "btnResume", "backBtn", "roullete"}) {
        if (const std::optional<Point> point = reachable(name)) {
            return point;
        }
    }
    return mayQuit ? reachable("pauseBtn") : std::nullopt;
}

} // namespace

void Driver::goHome() {
    for (int ticks = 0; ticks < LONGEST_WAY_TICKS; ticks += STEP_TICKS) {
        const ScreenId screen = application().getSelectedScreenID();
        // The title screen alone is not enough: both objects have to be reachable, which they are
        // not while a window covers them.
        if (screen == Main::TITLE_SCREEN && reachable("playBtn") && reachable("settingsNotification")) {
            return;
        }
        if (const std::optional<Point> point = wayOut(*this)) {
            tap(*point);
            // The wait gives the tap time to take effect before the screen is looked at again.
            wait(STEP_TICKS);
        } else if (isGameContainer(screen)) {
            // A game without a way out is played on with random input until it ends or offers a
            // button.
            monkey(STEP_TICKS);
        } else {
            wait(STEP_TICKS);
        }
    }
    throw CheckFailed("stranded with screen=" + value("screen") + " and popup=" + value("popup"));
}

} // namespace zorvane
