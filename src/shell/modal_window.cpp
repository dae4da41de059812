/*
 * Centres a window, lifts its panel and offers the spring and theme colours that derived windows
 * use when they show their content.
 */
#include "shell/modal_window.hpp"

#include "app/main.hpp"
#include "runtime/tween.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {
namespace {

constexpr double SPRING_DISTANCE = 300;
constexpr double SPRING_SECONDS = 0.5;

// The storage warning comes before there is a catalogue.
bool hasCustomTheme() {
    // The null check must stay first, as it keeps getSelectedItem from being called too early.
    return Main::shopManager && SharedInterface::getSelectedItem(THEMES) != 0;
}

} // namespace

ModalWindow::ModalWindow(std::string_view symbolName, double lift)
    : TransformableObject(symbolName), window(child("window")) {
    setPosition({Stage::WIDTH / 2, Stage::HEIGHT / 2});
    // The lift comes before saveProperties, so the saved state is taken with the panel already
    // raised.
    window.y -= Screen::getFactor() + lift;
    saveProperties();
    paintBeforeShowing();
}

void ModalWindow::tweenWindow() {
    // The panel is put 300 points lower and springs back by 300, so it ends where it stood before
    // the call.
    window.y += SPRING_DISTANCE;
    Tween::to(window, SPRING_SECONDS, {.y = by(-SPRING_DISTANCE), .ease = Ease::ElasticOut});
}

void ModalWindow::themeTitle(TextField& title) {
    if (hasCustomTheme()) {
        title.setTextColor(Main::getUITextColor(true));
    }
}

void ModalWindow::themeMessage(TextField& message) {
    if (hasCustomTheme()) {
        message.setTextColor(Main::getUITextColor(false));
    }
}

} // namespace zorvane
