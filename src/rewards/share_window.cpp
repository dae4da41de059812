/*
 * Brings in the share buttons one after another and passes the clicked one to Results::shareBy(),
 * which gets the button itself.
 */
#include "rewards/share_window.hpp"

#include "app/main.hpp"
#include "shell/results.hpp"
#include "toolkit/sequence_max.hpp"
#include "toolkit/string_utils.hpp"

namespace zorvane {

ShareWindow::ShareWindow() : ModalWindow("rewards/ShareWindow") {
    const auto arrival = make<SequenceMax>();
    for (const std::string_view buttonName : Results::SHARE_BUTTONS) {
        Clip& button = window.child(buttonName);
        // Makes the button the target of a click on its picture or text, since onShareClick() goes
        // by the target's name.
        button.mouseChildren = false;
        arrival->pushAction(button, 0.1, {.y = by(20), .alpha = 0}, {.y = ORIGINAL_VALUE, .alpha = 1},
                            {SND_WHIP_IN});
        arrival->breakStep();
    }
    arrival->play();
    themeTitle(window.text("title"));
    addEventListener(Event::CLICK, {this, &ShareWindow::onShareClick});
}

void ShareWindow::onShareClick(const Event& click) {
    // Clicks on the rest of the window land here too.
    if (!StringUtils::contains(click.target->name, "Btn")) {
        return;
    }
    removeFromParent(); // first, to keep it out of the shared picture
    Main::playSound(SND_HIT);
    Results::shareBy(*click.target);
}

} // namespace zorvane
