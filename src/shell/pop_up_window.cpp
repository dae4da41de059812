/*
 * Shows a message, waits for a press on a button and passes the answer to the application with the
 * title as its key. displayMessage chooses the buttons and panel, fills the texts and starts the
 * spring. A gift takes a longer path: its open button plays the box animation and draws the coins,
 * and then an OK button appears that closes the window like any other.
 */
#include "shell/pop_up_window.hpp"

#include "app/main.hpp"
#include "runtime/tween.hpp"
#include "shell/app_delegate_event.hpp"
#include "toolkit/display_settings.hpp"

namespace zorvane {
namespace {

enum ButtonsFrame { OK_BUTTON = 1, YES_NO_BUTTONS, OPEN_BUTTON, GO_BUTTONS };
enum PanelFrame { PLAIN_PANEL = 1, GIFT_PANEL };
constexpr int OPENED_BOX_FRAME = 2;

constexpr double LIFT = 50;
constexpr double GIFT_LIFT = 50;
constexpr double BOX_HOP = 20;
constexpr double GIFT_BUTTON_DROP = 100;
constexpr double FADE_SECONDS = 0.3;

} // namespace

PopUpWindow::PopUpWindow()
    : ModalWindow("shell/PopUpWindow", LIFT), titleField(window.text("title")),
      messageField(window.text("msg")), buttonHud(window.child("buttonHud")) {}

void PopUpWindow::displayMessage(std::string_view title, std::string_view message, Kind kind,
                                 bool hasGoOption) {
    // Must come before tweenWindow: it may lift the panel for a gift, and the spring ends at the
    // height found when it starts.
    setButtonHud(kind, hasGoOption);
    // The kind is used directly as the frame number, so the order of `Kind` has to match the
    // icon's frames.
    window.child("icon").gotoAndStop(kind);
    messageField.setHtmlText(message);
    titleField.setHtmlText(title);
    themeMessage(messageField);
    themeTitle(titleField);
    tweenWindow();
    // A gift opens without the alert; its sounds come when the box is opened.
    if (kind != GIFT) {
        Main::playSound(SND_ALERT);
    }
    // Not through the registry, where stopping every listener would leave a window that cannot be closed.
    window.addEventListener(Event::CLICK, {this, &PopUpWindow::onButtonClicked});
}

void PopUpWindow::hideButtons() {
    // With the buttons gone the player has nothing to answer with, so closing the window is up to
    // other code.
    buttonHud.visible = false;
}

void PopUpWindow::setButtonHud(Kind kind, bool hasGoOption) {
    const bool isGift = kind == GIFT;
    Clip& gift = window.child("gift");
    gift.visible = isGift;
    gift.child("boom").visible = false;
    window.child("backgroundImage").gotoAndStop(isGift ? GIFT_PANEL : PLAIN_PANEL);
    if (isGift) {
        window.y -= GIFT_LIFT;
    }
    // The go option wins over the kind: even a gift shows GO_BUTTONS when it is set.
    buttonHud.gotoAndStop(hasGoOption              ? GO_BUTTONS
                          : isGift                 ? OPEN_BUTTON
                          : kind == TWO_WAY_CHOICE ? YES_NO_BUTTONS
                                                   : OK_BUTTON);
}

void PopUpWindow::onButtonClicked(const Event& press) {
    Main& main = *Main::mainObject;
    // One listener on the panel serves all buttons and tells them apart by name; a press on
    // anything else matches no branch.
    const std::string& button = press.target->name;
    const std::string& title = titleField.text();
    if (button == "btnOk" || button == "btnNo") {
        Main::playSound(SND_HIT);
        dismiss();
        title == NO_SPACE_TITLE ? main.checkAvailability() : main.handleNoOption();
    } else if (button == "btnYes") {
        Main::playSound(SND_HIT);
        // Yes is handled while the window is still up; the OK, No and Go branches dismiss it
        // first.
        main.handleYesOption(title);
        dismiss();
    } else if (button == "btnGo") {
        Main::playSound(SND_WHIP_IN);
        dismiss();
        main.handleGoOption(title);
    } else if (button == "btnOpen") {
        // Blocks a second press while the button fades, so that the gift is drawn only once.
        DisplaySettings::disableMouseInteraction(*press.target);
        Tween::to(*press.target, 0.5, {.alpha = 0});
        playGiftAnimation();
    }
}

void PopUpWindow::dismiss() {
    // Listeners are told while the window still has its parent.
    AppDelegateEvent::notify(*this, AppDelegateEvent::DID_DISMISS);
    removeFromParent();
}

void PopUpWindow::playGiftAnimation() {
    Main::playSound(SND_BURST);
    Clip& box = window.child("gift.object");
    box.gotoAndStop(OPENED_BOX_FRAME);
    // The box starts 20 points low and unseen, then hops back to its place; the end of that hop
    // brings the OK button.
    box.y += BOX_HOP;
    box.alpha = 0;
    Tween::to(box, FADE_SECONDS,
              {.y = by(-BOX_HOP), .alpha = 1, .onComplete = {this, &PopUpWindow::showOkieBtn}});

    const int coins = Main::mainObject->generateGift();
    box.text("amount").setText(coins);
    messageField.setText("Congratulations! You have received " + std::to_string(coins) + " coins!");
    // The theme's colour is applied again after the text is replaced.
    themeMessage(messageField);
    messageField.alpha = 0;
    Tween::to(messageField, FADE_SECONDS, {.alpha = 1});

    Clip& boom = window.child("gift.boom");
    boom.visible = true;
    boom.gotoAndPlay(1);
}

void PopUpWindow::showOkieBtn() {
    Main::playSound(SND_CASH);
    // Pressing it takes the btnOk branch of onButtonClicked, which dismisses the window.
    buttonHud.gotoAndStop(OK_BUTTON);
    buttonHud.y += GIFT_BUTTON_DROP;
    buttonHud.alpha = 0;
    Tween::to(buttonHud, FADE_SECONDS, {.alpha = 1});
}

} // namespace zorvane
