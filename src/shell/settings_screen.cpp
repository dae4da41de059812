/*
 * Shows the state of each setting and changes it when its entry is confirmed. The shared interface
 * holds the settings; the screen keeps no copy, so each confirmed choice ends by drawing the
 * switches again from there. Option numbers tie it together: one number is the entry, its frame
 * and the case to run.
 */
#include "shell/settings_screen.hpp"

#include "app/main.hpp"
#include "services/sharer.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/feedback.hpp"
#include "toolkit/sequence_max.hpp"

namespace zorvane {
namespace {

enum SwitchFrame { ON = 1, OFF, LOUD, QUIET };

void cycleSoundLevel() {
    // Steps up by one and wraps: at SFX_OFF the remainder is 0, so the next level is 1, while any
    // lower level just gains 1.
    const int level = SharedInterface::sfxVolume % SFX_OFF + 1;
    SequenceMax::sfxVolume = level;
    SharedInterface::setSfxVolume(level);
    SharedInterface::setHasSound(level != SFX_OFF);
    if (level == SFX_QUIET) {
        Main::mainObject->getAward(ACH_LOW_SOUND);
    }
}

void toggleAlerts() {
    SharedInterface::setHasAlert(!SharedInterface::hasAlerts);
    if (Main::mainObject->getAward(ACH_SECRET_1)) {
        Main::mainObject->showCustomAlert(
            "Secret! ;)",
            "The alerts option is actually useless. Turning it on/off won't make any difference!");
    }
}

void rateTheGame() {
    Main::mainObject->sharer->openStoreUrl();
    if (!SharedInterface::hasRatedApp) {
        Main::mainObject->pushNotification(NOTIFICATION_GIFT, "Thank You!",
                                           "Thank you for\n rating the app! :)");
    }
    // Set after the test above, which must still see the old value for the thanks to appear on the
    // first rating only.
    SharedInterface::setHasRatedApp(true);
}

} // namespace

SettingsScreen::SettingsScreen()
    : MenuScreen("shell/SettingsScreen", "ctxSettingsScreen", "settingsTab", "option") {}

void SettingsScreen::buildScreen() {
    for (int option = SOUND; option <= RATE; ++option) {
        entry(option).gotoAndStop(option);
    }
    // The switches and the list are ready before the base class announces the screen as built.
    showSwitches();
    activateList();
    ScreenTemplate::buildScreen();
}

void SettingsScreen::showSwitches() {
    // Sound has two frames for being on, so the level picks one; when sound is off, setState
    // ignores that choice.
    setState(SOUND, SharedInterface::hasSound, SharedInterface::sfxVolume == SFX_QUIET ? QUIET : LOUD);
    setState(MUSIC, SharedInterface::hasMusic, ON);
    setState(ALERTS, SharedInterface::hasAlerts, ON);
}

void SettingsScreen::setState(Option option, bool isOn, int onFrame) {
    // The icon knows only on and off, whereas the switcher can also show LOUD or QUIET.
    entry(option).child("icon").gotoAndStop(isOn ? ON : OFF);
    entry(option).child("switcher").gotoAndStop(isOn ? onFrame : OFF);
}

void SettingsScreen::onConfirmed(Clip& option, int number) {
    Feedback::playFeedback(option, Feedback::PRESS, true, 0.5, 0.2);
    Main::playSound(SND_HIT);
    switch (static_cast<Option>(number)) {
    case SOUND:
        cycleSoundLevel();
        break;
    case MUSIC:
        SharedInterface::setHasMusic(!SharedInterface::hasMusic);
        break;
    case ALERTS:
        toggleAlerts();
        break;
    case SHARE:
        Main::mainObject->addShareWindow();
        break;
    case FOLLOW:
        Main::mainObject->sharer->openTwitterProfilePage(Main::twitterUsername);
        break;
    case RATE:
        rateTheGame();
        break;
    }
    showSwitches();
}

void SettingsScreen::destroyScreen() {
    deactivateList();
    finishLeaving();
}

} // namespace zorvane
