#include "rewards/share_window.hpp"

#include "app/main.hpp"
#include "toolkit/sequence_max.hpp"

namespace zorvane {
namespace {

constexpr std::pair<std::string_view, void (Main::*)()> SHARE_BUTTONS[] = {
    {"fbBtn", &Main::shareOnFacebook}, {"ttBtn", &Main::shareOnTwitter}, {"igBtn", &Main::shareOnInstagram}};

} // namespace

ShareWindow::ShareWindow() : ModalWindow("rewards/ShareWindow") {
    const auto arrival = make<SequenceMax>();
    for (const auto& [buttonName, share] : SHARE_BUTTONS) {
        Clip& button = window.child(buttonName);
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
    if (!click.target->name.ends_with("Btn")) {
        return;
    }
    removeFromParent(); // first, to keep it out of the shared picture
    Main::playSound(SND_HIT);
    for (const auto& [buttonName, share] : SHARE_BUTTONS) {
        if (click.target->name == buttonName) {
            (Main::mainObject->*share)();
        }
    }
}

} // namespace zorvane
