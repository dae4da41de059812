/*
 * Lets the player pick a hair colour and shows at once how it looks. Clicks arrive at one listener
 * on the window, which tells the buttons apart by name, and selectorOf decides whether a colour is
 * dyed, refused or ignored. No state is kept here: the chosen colour lives in SharedInterface, and
 * showColors redraws the character and the buttons from it.
 */
#include "rewards/hair_window.hpp"

#include "actors/character.hpp"
#include "app/main.hpp"
#include "shell/toast_feedback.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/display_settings.hpp"
#include "toolkit/dyn_animation.hpp"
#include "toolkit/feedback.hpp"
#include "toolkit/string_utils.hpp"

namespace zorvane {
namespace {

enum SelectorFrame { CURRENT = 1, AVAILABLE, LOCKED };
constexpr int FIRST_CHEST_COLOR = 7;

// The colour in use comes before the lock. Colours 1 to 6 are open to everyone; 7 and up need the
// chest, so 7 without it is LOCKED.
SelectorFrame selectorOf(int color) {
    if (color == SharedInterface::jorrsHairColor) {
        return CURRENT;
    }
    return color < FIRST_CHEST_COLOR || SharedInterface::hasJorundNewHairColors() ? AVAILABLE : LOCKED;
}

} // namespace

HairWindow::HairWindow() : ModalWindow("rewards/HairWindow") {
    themeTitle(window.text("title"));
    themeMessage(window.text("msg"));
    showColors();
    DisplaySettings::disableMouseInteraction(window.child("character"));
    DisplaySettings::disableMouseInteraction(window.child("sprayAnim"));
    Main::playSound(SND_WHIP_IN);
    addEventListener(Event::CLICK, {this, &HairWindow::onClick});
}

void HairWindow::showColors() {
    window.child<Character>("character").setCharacterFromSelectedAssets();
    DynAnimation::stopAllAnimations(window.child("character"));
    for (int color = 1; color <= TOTAL_HAIR_COLORS; ++color) {
        Clip& button = colorButton(color);
        // Makes the button itself the target of a click, not its swatch or selector, as onClick
        // reads the number from the target's name.
        button.mouseChildren = false;
        button.child("swatch").gotoAndStop(color);
        button.child("selector").gotoAndStop(selectorOf(color));
    }
}

void HairWindow::onClick(const Event& click) {
    const std::string& button = click.target->name;
    if (button == "okBtn") {
        Main::playSound(SND_HIT);
        removeFromParent();
        // The title's character takes on the new colour here, when the window closes, and not at
        // each dye.
        Main::mainObject->redressTitleCharacter();
    } else if (button.starts_with("color")) {
        // "color7" gives 7. A press on the colour in use matches neither case below and does
        // nothing.
        const int color = StringUtils::getNumericSuffix(button);
        if (selectorOf(color) == AVAILABLE) {
            dye(color);
        } else if (selectorOf(color) == LOCKED) {
            refuse(color);
        }
    }
}

void HairWindow::dye(int color) {
    Main::mainObject->getAward(ACH_CHANGE_COLOR);
    SharedInterface::setJorrsHair(color);
    // Must come after the colour is stored, since it draws from the stored value.
    showColors();
    Main::playSound(SND_SPRAY);
    Feedback::playFeedback(colorButton(color), Feedback::PRESS, false, 0.5, 0.2);
    window.child("sprayAnim").gotoAndPlay(1);
}

void HairWindow::refuse(int color) {
    Clip& button = colorButton(color);
    Main::playSound(SND_ALERT);
    Main::playSound(SND_LITTLE_POP);
    Feedback::playFeedback(button, Feedback::PRESS, true, 0.5, 0.2);
    // The toast names the colour by the label of the swatch's frame, which showColors set to this
    // colour.
    Main::mainObject->showHighPriorityToastFeedback(ToastFeedback::HAIR_COLOR,
                                                    "You haven't unlocked this yet!",
                                                    button.child("swatch").currentLabel(), 0.2);
}

Clip& HairWindow::colorButton(int color) const {
    return window.child("color" + std::to_string(color));
}

} // namespace zorvane
