/*
 * Opens a window in the middle of the stage's view, on the overlay.
 */
#include "services/stand_ins/system_window.hpp"

#include "runtime/stage.hpp"

namespace zorvane {

SystemWindow::SystemWindow(std::string_view symbolName) : Clip(symbolName) {
    const Rect view = stage().view();
    // A view from x -40 with a width of 848 gives 384.
    setPosition({view.x + view.width / 2, view.y + view.height / 2});
    stage().overlay().addChild(this);
}

void SystemWindow::onTap(std::string_view button, const Callback<>& action) {
    Clip& key = child(button);
    // Clicks then come from the button itself, not from a part of its art.
    key.mouseChildren = false;
    key.addEventListener(Event::CLICK, action);
}

} // namespace zorvane
