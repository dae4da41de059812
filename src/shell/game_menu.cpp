/*
 * Builds the menu's four entries, decides which are locked and sends a tap either to a screen or
 * to an explanation. An entry's visible "shadow" is its lock: setOption and the bonus countdown
 * change it, and onConfirmed reads it back. The bonus entry starts its wait with a date request
 * and opens when no seconds remain. On leaving, the entries fly out for some targets, and the base
 * class finishes the exit.
 */
#include "shell/game_menu.hpp"

#include "app/main.hpp"
#include "shell/game_selector_screen.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/date_getter.hpp"
#include "toolkit/sequence_max.hpp"
#include "toolkit/string_utils.hpp"
#include "toolkit/time_manager.hpp"

namespace zorvane {
namespace {

// Indexed by option minus 1: option 3 shows frame 3, but option 4 shows frame 5.
constexpr std::array OPTION_FRAMES{1, 2, 3, 5};
constexpr int LOCK_FACE_FRAME = 2;
constexpr int TOURNAMENT_CHEST = 18;
constexpr int BONUS_WAIT_HOURS = 1;
constexpr double STEP_SECONDS = 0.1;

} // namespace

GameMenu::GameMenu() : MenuScreen("shell/GameMenu", "ctxGameMenu", "menuOptions", "opt") {}

void GameMenu::buildScreen() {
    ScreenTemplate::buildScreen();
    Main::mainObject->endTournament();
    activateList();

    const auto arrival = make<SequenceMax>();
    // Each entry has a step of its own, so they drop in one after another, from 10 points above
    // their places.
    for (int option = OPT_MINIGAMES; option <= OPT_TOURNAMENTS; ++option) {
        entry(option).gotoAndStop(OPTION_FRAMES[option - 1]);
        arrival->pushAction(entry(option), STEP_SECONDS, {.y = by(-10), .alpha = 0},
                            {.y = ORIGINAL_VALUE, .alpha = 1}, {SND_HIT, 0.5});
        arrival->breakStep();
    }
    setOption(OPT_MINIGAMES, true);
    setOption(OPT_CHALLENGES, Main::shopManager->hasUnlockedAll(CHARACTERS));
    setOption(OPT_TOURNAMENTS, SharedInterface::hasTournament);
    // The bonus entry gets no setOption call: its shadow holds the timer text and stays up until
    // the wait is known to be over.
    startBonusWait();
    arrival->play();
}

void GameMenu::setOption(Option option, bool isOpen) {
    Clip& shadow = entry(option).child("shadow");
    shadow.gotoAndStop(LOCK_FACE_FRAME);
    shadow.visible = !isOpen;
}

void GameMenu::startBonusWait() {
    timerText().y += 30;
    timerText().setText("Loading...");
    DateGetter::fetch({this, &GameMenu::onDateGot}, {this, &GameMenu::onDateError});
}

void GameMenu::onDateGot() {
    secondsLeft = TimeManager::getSecondsLeft(SharedInterface::lastBonusDate, BONUS_WAIT_HOURS);
    // With no time left no timer is made, and updateDisplay opens the entry at once. With 2
    // seconds left, the second tick brings the count to 0 and opens it.
    if (secondsLeft > 0) {
        countdown = make<Timer>(1000, Callback<>{this, &GameMenu::decreaseTime});
    }
    updateDisplay();
}

void GameMenu::onDateError() {
    // The shadow stays visible, so without a date the bonus remains locked.
    timerText().setText("Can't connect!");
    timerText().y -= 40;
}

void GameMenu::decreaseTime() {
    --secondsLeft;
    updateDisplay();
}

void GameMenu::updateDisplay() {
    if (secondsLeft > 0) {
        timerText().setText(StringUtils::toClockFormat(secondsLeft));
    } else {
        entry(OPT_BONUS).child("shadow").visible = false;
        countdown = nullptr;
    }
}

TextField& GameMenu::timerText() const {
    return entry(OPT_BONUS).text("shadow.timer");
}

void GameMenu::onConfirmed(Clip& option, int number) {
    Main::playSound(SND_MOUTH_POP);
    // While the date is still being fetched the bonus shadow is up, so a tap then leads to the
    // pop-up.
    option.child("shadow").visible ? handlePopUp(number) : handleSelection(number);
}

void GameMenu::handleSelection(int option) {
    Main& main = *Main::mainObject;
    if (option == OPT_BONUS) {
        main.navigateTo(Main::BONUS_SCREEN);
    } else if (option == OPT_TOURNAMENTS) {
        main.navigateTo(Main::TOURNAMENT_SCREEN);
    } else {
        // Set before navigating, because the selector chooses its category, frames and tab by it.
        GameSelectorScreen::targetScreen =
            option == OPT_MINIGAMES ? GameSelectorScreen::MINIGAMES_TAB : GameSelectorScreen::CHALLENGES_TAB;
        main.navigateTo(Main::GAME_SELECTORSCREEN);
    }
}

void GameMenu::handlePopUp(int option) {
    Main& main = *Main::mainObject;
    if (option == OPT_CHALLENGES) {
        main.showCustomAlert("Challenges", "Get all the guys to unlock this option.");
    } else if (option == OPT_BONUS) {
        main.showCustomAlert("Bonus", "You can only have a bonus once every one hour. Try again later!");
    } else {
        const int stars = SharedInterface::surpriseData.at(TOURNAMENT_CHEST).numStars;
        main.showCustomAlert("Tournaments", "You need at least <font color=\"#AA0000\">" +
                                                std::to_string(stars) +
                                                "</font> stars<br>to unlock this option.");
    }
}

void GameMenu::destroyScreen() {
    // No tick may write to the timer text once the screen is leaving.
    countdown = nullptr;
    // This has to come before the exit is built, since it kills the tweens of every entry, which
    // would include those of the exit.
    deactivateList();
    const ScreenId target = Main::mainObject->targetFrame;
    // Only these four targets get the animated exit; for others the screen is finished at once.
    if (target != Main::GAME_SELECTORSCREEN && target != Main::TITLE_SCREEN &&
        target != Main::TOURNAMENT_SCREEN && target != Main::STANDINGS_SCREEN) {
        finishLeaving();
        return;
    }
    const auto exit = make<SequenceMax>();
    // Entries leave in pairs: 1 and 2 share the first step, 3 and 4 the second.
    for (const int first : {OPT_MINIGAMES, OPT_BONUS}) {
        for (const int option : {first, first + 1}) {
            exit->pushAction(entry(option), STEP_SECONDS, {},
                             {.y = by(-200), .alpha = 0, .ease = Ease::Linear});
        }
        exit->breakStep();
    }
    // The base class's part of the exit waits until the last pair has gone.
    exit->onFinishCall = {this, &GameMenu::finishLeaving};
    exit->play();
}

} // namespace zorvane
