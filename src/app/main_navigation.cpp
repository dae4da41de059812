// Moving from screen to screen: the old one tears itself down, then a new one is made and built.
#include "app/main.hpp"
#include "challenges/challenge_container.hpp"
#include "challenges/challenge_over_screen.hpp"
#include "minigames/game_container.hpp"
#include "minigames/game_over_screen.hpp"
#include "platform/random.hpp"
#include "rewards/bonus_screen.hpp"
#include "rewards/star_screen.hpp"
#include "runtime/tween.hpp"
#include "services/ads/ad_manager.hpp"
#include "shell/game_menu.hpp"
#include "shell/game_selector_screen.hpp"
#include "shell/settings_screen.hpp"
#include "shell/title_screen.hpp"
#include "shell/top_bar.hpp"
#include "shop/shop_category_screen.hpp"
#include "shop/shop_selector_screen.hpp"
#include "toolkit/display_settings.hpp"
#include "toolkit/dyn_event.hpp"
#include "tournaments/podium_screen.hpp"
#include "tournaments/standings_screen.hpp"
#include "tournaments/tournament_screen.hpp"

namespace zorvane {
namespace {

constexpr double AD_STEP_ABOVE = 0.9;

using ScreenFactory = Ref<ScreenTemplate> (*)();

// Gives the factories one common signature, whatever the screen's type, so that factoryOf() can
// answer a plain function pointer.
template <class T>
Ref<ScreenTemplate> create() {
    return make<T>();
}

ScreenFactory factoryOf(ScreenId id) {
    // Without a default case, a compiler can warn when a new ScreenId has no factory here. The
    // throw below is for a value that matches no case.
    switch (id) {
    case Main::TITLE_SCREEN:
        return create<TitleScreen>;
    case Main::SHOP_SELECTOR_SCREEN:
        return create<ShopSelectorScreen>;
    case Main::SHOP_CATEGORY_SCREEN:
        return create<ShopCategoryScreen>;
    case Main::GAME_SELECTORSCREEN:
        return create<GameSelectorScreen>;
    case Main::STAR_SCREEN:
        return create<StarScreen>;
    case Main::GAME_OVER_SCREEN:
        return create<GameOverScreen>;
    case Main::SETTINGS_SCREEN:
        return create<SettingsScreen>;
    case Main::GAME_CONTAINER:
        return create<GameContainer>;
    case Main::GAME_MENU:
        return create<GameMenu>;
    case Main::BONUS_SCREEN:
        return create<BonusScreen>;
    case Main::CHALLENGE_CONTAINER:
        return create<ChallengeContainer>;
    case Main::CHALLENGE_OVER_SCREEN:
        return create<ChallengeOverScreen>;
    case Main::TOURNAMENT_SCREEN:
        return create<TournamentScreen>;
    case Main::STANDINGS_SCREEN:
        return create<StandingsScreen>;
    case Main::PODIUM_SCREEN:
        return create<PodiumScreen>;
    }
    throw std::out_of_range("No such screen");
}

} // namespace

void Main::navigateTo(ScreenId target) {
    // With an extra spin pending and a video ready, the question takes the place of the change:
    // the target is not stored, and the current screen stays.
    if (isExtraSpinPending() && ads->checkRewardedVideo(false)) {
        showVideoDialog();
        return;
    }
    // The roll comes first in the test, so it is used up even on the way into a game, where no ad
    // step follows. Swapping the two conditions would shift the random numbers that later code
    // gets.
    if (Random::next() > AD_STEP_ABOVE && !isGameContainer(target)) {
        onAdTriggered();
    }
    targetFrame = target;
    // Holds the old screen until this method returns. Its destroyScreen() may lead straight to
    // onScreenDestroyed(), which puts a new screen in the member, and without this reference the
    // old one could be freed while its own method is still running.
    const Ref<ScreenTemplate> leaving = screen;
    leaving->addEventListener(AppDelegateEvent::DID_DESTROY_SCREEN, {this, &Main::onScreenDestroyed});
    leaving->destroyScreen();
}

void Main::onScreenDestroyed() {
    screen->removeEventListener(AppDelegateEvent::DID_DESTROY_SCREEN, {this, &Main::onScreenDestroyed});
    // A screen may be left before it has reported that it is built, so that listener goes too.
    // Otherwise a late notice could enable the top bar while the next screen is still being built.
    screen->removeEventListener(AppDelegateEvent::DID_BUILD_SCREEN, {this, &Main::onScreenBuilt});
    screen->removeFromParent();
    removeShuffleFeedback();
    removeToast();
    // From here on the member holds the new screen, so everything that concerns the old one has to
    // be done above.
    switchFrame();
    buildSelectedScreen();
}

void Main::switchFrame() {
    // The id changes first, because the factory chooses by it.
    currentScreenID = targetFrame;
    getNewSelectedScreenInstance();
    setUpTopBar();
    // On the way into a game the bar stays where initSelectedGame() moved it, and a bar that is
    // still tweening is left to finish.
    if (!isGameContainer(currentScreenID) && !Tween::isTweening(*topBar)) {
        topBar->snapHome(); // in case its way back was cut short
    }
}

void Main::getNewSelectedScreenInstance() {
    screen = factoryOf(currentScreenID)();
    // Index 0 puts the screen beneath the top bar and whatever windows are open.
    addChildAt(screen, 0);
}

// The steps of a change listen directly, so that neither pausing nor stopping all listeners can strand it.
void Main::buildSelectedScreen() {
    // The top bar takes no input from here until onScreenBuilt(), so its buttons cannot start
    // another change halfway through this one.
    DisplaySettings::disableMouseInteraction(*topBar);
    // Added before buildScreen(), since a screen that reports at once would otherwise be missed
    // and leave the top bar disabled.
    screen->addEventListener(AppDelegateEvent::DID_BUILD_SCREEN, {this, &Main::onScreenBuilt});
    screen->buildScreen();
    addScreenListeners();
}

void Main::onScreenBuilt() {
    DisplaySettings::enableMouseInteraction(*topBar);
}

void Main::addScreenListeners() {
    using Notice = AppDelegateEvent;
    const auto on = [&](EventType type, void (Main::*handler)()) {
        // These go through DynEvent under the screen's own context, so stopAllEventListeners()
        // reaches them, unlike the two steps of a change.
        DynEvent::addEventListener(*screen, type, {this, handler}, screen->listenerContext);
    };
    switch (currentScreenID) {
    case TITLE_SCREEN:
        on(Notice::DID_CLICK_MENU_OPTION, &Main::onMenuOptionSelected);
        break;
    case SHOP_SELECTOR_SCREEN:
        if (!hasCheckedShopAchievements) {
            checkShopListCompletion();
        }
        on(Notice::DID_SELECT, &Main::onShopCategorySelected);
        break;
    case SHOP_CATEGORY_SCREEN:
        on(Notice::DID_BUY_PRODUCT, &Main::onProductBought);
        on(Notice::DID_FAIL_TO_BUY_PRODUCT, &Main::onProductTooDear);
        on(Notice::DID_SELECT, &Main::onProductSelected);
        break;
    case GAME_SELECTORSCREEN:
        on(Notice::DID_SELECT, &Main::onMinigameSelected);
        on(Notice::DID_SELECT_UNAVAILABLE_OPTION, &Main::onLockedGameSelected);
        break;
    case GAME_CONTAINER:
        on(Notice::DID_GAME_OVER, &Main::handleGameOver);
        on(Notice::DID_DISMISS, &Main::handleQuit);
        break;
    case GAME_OVER_SCREEN:
        // Playing again skips the selector, so targetMinigame still holds the game that has just
        // ended.
        on(Notice::DID_SELECT, &Main::initSelectedGame);
        break;
    default: // the others call the application directly
        break;
    }
}

void Main::onMenuOptionSelected() {
    playSound(SND_LITTLE_POP);
    const TitleScreen::Option option = getSelectedScreen<TitleScreen>()->selectedOption;
    // The trophy opens a window over the title screen and changes no screen. Of the rest, only
    // play leads to the game menu; any other option leads to the shop.
    if (option == TitleScreen::OPT_TROPHY) {
        addLeaderboardsWindow();
    } else {
        navigateTo(option == TitleScreen::OPT_PLAY ? GAME_MENU : SHOP_SELECTOR_SCREEN);
    }
}

} // namespace zorvane
