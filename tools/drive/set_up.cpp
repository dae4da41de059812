// The driver's short cuts to the state or the game that a test is about.
#include "app/main.hpp"
#include "drive/driver.hpp"
#include "drive/sightings.hpp"
#include "shell/game_selector_screen.hpp"
#include "shell/loading_screen.hpp"
#include "shell/modal_window.hpp"
#include "shell/top_bar.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/dyn_transition.hpp"

namespace zorvane {

namespace {

// How long a loading screen, a transition or a change of screens may take.
constexpr int LONGEST_CHANGE_TICKS = 30 * TICKS_PER_SECOND;

// Only the storage test's pop-up is up until it passes, and nothing that a short cut would change is set up.
void requireAStartedGame(const Driver& driver) {
    if (!Main::shopManager) {
        throw CheckFailed("the game has not started: \"" + driver.value("popup") + "\" shows");
    }
}

// Each grant calls this once, after its last change and within the same perform, so that one save
// covers them all and the top bar shows the new state.
void saveAndShow(Main& main) {
    SharedInterface::saveInitializedVariables();
    main.topBar->onExchangeCoins();
    main.topBar->updateNotifications();
    main.updateNumbah();
}

void openEveryChest() {
    using namespace SharedInterface;
    for (ChestRecord& chest : surpriseData) {
        chest.claimed = true;
    }
    // The prizes are variables of their own that do not follow from the chest records, so both
    // have to be set for the two to agree.
    for (bool* prize :
         {&hasDrumSticks, &hasGlasses, &hasHairHighlight, &hasShirtlessMode, &hasLipRing, &hasBeard,
          &hasPizza, &hasEyebrowPiercing, &hasPreviewMode, &hasTournament, &hasThemes, &hasMasks}) {
        *prize = true;
    }
}

// Runs inside launch's perform. The tournament is ended before its game is quit, and the windows
// go last.
void leaveWindowsAndGame(Main& main) {
    if (main.isTournamentActive()) {
        main.endTournament();
    }
    if (isGameContainer(main.getSelectedScreenID())) {
        main.handleQuit();
    }
    // The list is complete before the first window is removed, so the removals do not disturb the
    // search through the children.
    for (ModalWindow* window : visibleOfType<ModalWindow>(main)) {
        window->removeFromParent();
    }
}

} // namespace

void Driver::grantCoins(int amount) {
    requireAStartedGame(*this);
    finishLoading();
    perform([&] {
        ShopManager::getInstance().addCredits(amount);
        saveAndShow(application());
    });
}

void Driver::grantStars(int amount) {
    requireAStartedGame(*this);
    finishLoading();
    perform([&] {
        for (Award& award : SharedInterface::awards) {
            // The amount is only counted down at a locked award, for && skips its right side
            // otherwise. With an amount of 2 and the first award already unlocked, the second and
            // third are unlocked. An amount beyond the locked ones unlocks them all.
            if (!award.unlocked && amount-- > 0) {
                award.unlocked = true;
            }
        }
        saveAndShow(application());
    });
}

// Coins and stars are left as they are; those have grants of their own.
void Driver::grantAll() {
    requireAStartedGame(*this);
    finishLoading();
    perform([&] {
        for (Category& category : ShopManager::getInstance().categories) {
            for (Product& product : category.productVector) {
                product.hasAcquired = true;
            }
        }
        for (TournamentRecord& tournament : SharedInterface::tournamentData) {
            tournament.hasAcquired = true;
        }
        openEveryChest();
        saveAndShow(application());
    });
}

void Driver::finishLoading() {
    if (!until([] { return visibleOfType<LoadingScreen>(stage()).empty(); }, LONGEST_CHANGE_TICKS)) {
        throw CheckFailed("the loading screen does not end");
    }
}

void Driver::launchMinigame(int id) {
    launch(GameSelectorScreen::MINIGAMES_TAB, id);
}

void Driver::launchChallenge(int id) {
    launch(GameSelectorScreen::CHALLENGES_TAB, id);
}

void Driver::closeAdverts() {
    // A copy of the list, since a tap may change the overlay's children during the loop. It is
    // walked from the back, so the topmost window is dealt with first.
    const std::vector<Ref<DisplayObject>> windows = stage().overlay().children();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        // Only the first of these buttons that a window has is tapped.
        for (const char* way : {"btnClose", "btnOk", "btnNo"}) {
            if (const Clip* button = (*window)->find(way)) {
                tap(button->stageBounds().center());
                break;
            }
        }
    }
}

// A game takes the screen's place in one step, which a spinning wheel or a screen that slides away refuses.
void Driver::reachYieldingScreen() {
    Main& main = application();
    const auto isOn = [&](ScreenId id) { return main.getSelectedScreenID() == id; };
    // The bonus screen is at rest once its back button shows, other screens once the selected
    // screen is the one being headed for. Both are read anew at each call, so the same test serves
    // again after navigateTo.
    const auto isAtRest = [&] {
        return isOn(Main::BONUS_SCREEN) ? main.topBar->backBtn.visible : isOn(main.targetFrame);
    };
    // Running out of time is not reported here; launch checks at its end whether a game is on.
    until(isAtRest, LONGEST_CHANGE_TICKS);
    if (isOn(Main::BONUS_SCREEN)) {
        main.hasExtraSpinBonus = false;
    } else if (isOn(Main::TOURNAMENT_SCREEN)) {
        perform([&] { main.navigateTo(Main::GAME_MENU); });
        until(isAtRest, LONGEST_CHANGE_TICKS);
    }
}

// Each step clears the way for the next: loading, adverts and transitions have to be over before
// the current screen can yield. Adverts are closed again after the start, as it may have brought
// new ones.
void Driver::launch(int tab, int id) {
    requireAStartedGame(*this);
    finishLoading();
    closeAdverts();
    const auto awaitTransition = [&] {
        until([] { return !DynTransition::isPerforming(); }, LONGEST_CHANGE_TICKS);
    };
    awaitTransition();
    reachYieldingScreen();
    perform([&] {
        leaveWindowsAndGame(application());
        // The tab and the number are set first because initSelectedGame takes no arguments.
        GameSelectorScreen::targetScreen = static_cast<GameSelectorScreen::Tab>(tab);
        application().targetMinigame = id;
        application().initSelectedGame();
    });
    awaitTransition();
    closeAdverts();
    // This tells that some game is on, not that it is the one asked for.
    if (!isGameContainer(application().getSelectedScreenID())) {
        throw CheckFailed("the game did not start");
    }
}

} // namespace zorvane
