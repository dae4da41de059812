/*
 * Fills a grid with the products of one shop category, chosen by the static `targetScreen`, and
 * reports taps to listeners. Entry numbers count from 1 and products from 0. A confirmed entry is
 * stored in `selectedIndex` and then announced as available or not by its lock mark. Rows slide in
 * from both sides, and slide out again only on the way back to the game menu.
 */
#include "shell/game_selector_screen.hpp"

#include "app/main.hpp"
#include "state/shop_manager.hpp"
#include "toolkit/dyn_transition.hpp"
#include "toolkit/feedback.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/sequence_max.hpp"

namespace zorvane {
namespace {

constexpr double LIST_BOTTOM = 994;
constexpr double SLIDE = 200;
constexpr int ITEMS_ON_SQUAT_SCREEN = 6;
constexpr double SQUAT_PROPORTION = 1.35;

// Odd items are on the left.
int sideOf(int item) {
    // Items 1 and 3 give -1, items 2 and 4 give 1; the sign is also the direction in which an item
    // slides.
    return item % 2 == 0 ? 1 : -1;
}

} // namespace

int GameSelectorScreen::targetCategory() {
    return targetScreen == MINIGAMES_TAB ? GAMEMODES : CHALLENGES;
}

GameSelectorScreen::GameSelectorScreen()
    : MenuScreen("shell/GameSelectorScreen", "ctxGameSelectorScreen", "gamesTab", "game") {}

void GameSelectorScreen::buildScreen() {
    const std::vector<Product>& games = Main::shopManager->categories[targetCategory()].productVector;
    // Challenge pictures follow those of the minigames: with 8 minigames, challenge 3 shows frame
    // 11.
    const int firstFrame = targetScreen == MINIGAMES_TAB ? 0 : TOTAL_MINIGAMES;
    amountOfItens = static_cast<int>(games.size());
    list.gotoAndStop(targetScreen);

    const auto arrival = make<SequenceMax>();
    for (int number = 1; number <= amountOfItens; ++number) {
        Clip& item = entry(number);
        item.gotoAndStop(firstFrame + number);
        item.text("label").setText(games[number - 1].label);
        item.child("locked").visible = !games[number - 1].hasAcquired;
        // On a screen of proportion 1.35 or less, items from 7 on get no entrance and simply stand
        // in their places.
        if (number <= ITEMS_ON_SQUAT_SCREEN || Screen::getProportion() > SQUAT_PROPORTION) {
            arrival->pushAction(item, 0.1, {.x = by(sideOf(number) * SLIDE), .alpha = 0},
                                {.x = ORIGINAL_VALUE, .alpha = 1}, {SND_SMOOTH_WHIP, 0.5});
            arrival->breakStep();
        }
    }
    activateList(LIST_BOTTOM);
    arrival->play();
    ScreenTemplate::buildScreen();
}

void GameSelectorScreen::onConfirmed(Clip& item, int number) {
    // A tap during a transition is dropped before it can change `selectedIndex`.
    if (DynTransition::isPerforming()) {
        return;
    }
    Feedback::playFeedback(item);
    // Stored before the notice goes out, so that a listener can read which game was meant.
    selectedIndex = number;
    notify(item.child("locked").visible ? AppDelegateEvent::DID_SELECT_UNAVAILABLE_OPTION
                                        : AppDelegateEvent::DID_SELECT);
}

void GameSelectorScreen::destroyScreen() {
    deactivateList();
    if (Main::mainObject->targetFrame != Main::GAME_MENU) {
        finishLeaving();
        return;
    }
    const auto exit = make<SequenceMax>();
    // The left column (1, 3, 5...) leaves in the first step and the right column (2, 4, 6...) in
    // the second.
    for (const int first : {1, 2}) {
        for (int number = first, row = 1; number <= amountOfItens; number += 2, ++row) {
            // Upper rows travel farther: row 1 goes 350 points, row 4 goes 200, and row 8, the
            // last of sixteen items, goes 0 and only fades.
            const double distance = SLIDE + 50 * (4 - row);
            // Only the first two items of the right column make a sound.
            const SoundEffect sound = first == 2 && row <= 2 ? SoundEffect{SND_WHIP_OUT, 0.5} : SoundEffect{};
            exit->pushAction(entry(number), 0.2, {}, {.x = by(sideOf(number) * distance), .alpha = 0}, sound);
        }
        exit->breakStep();
    }
    exit->onFinishCall = {this, &GameSelectorScreen::finishLeaving};
    exit->play();
}

} // namespace zorvane
