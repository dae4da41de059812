/*
 * Hosts one minigame at a time behind a HUD, and carries it through start, pause, restart and
 * quitting. The static functions let a minigame report its score and boosts without holding the
 * container; they reach the HUD through `current`, which `buildScreen` sets. The order is
 * `buildScreen`, then `createGameInstance`, then `startGame`. A restart repeats the last two with
 * the remembered id.
 */
#include "minigames/game_container.hpp"

#include "app/main.hpp"
#include "minigames/avoider_game.hpp"
#include "minigames/collect_game.hpp"
#include "minigames/free_fall_game.hpp"
#include "minigames/glidrow_minigame.hpp"
#include "minigames/maze_game.hpp"
#include "minigames/monster_tap_game.hpp"
#include "minigames/pause_pop_up.hpp"
#include "minigames/skippy_game.hpp"
#include "minigames/swing_game.hpp"
#include "shell/top_bar.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/dyn_transition.hpp"
#include "toolkit/feedback.hpp"
#include "toolkit/in_game_score.hpp"

namespace zorvane {
namespace {

constexpr int DIGIT_SPACING = 30; // points
constexpr double TRANSLUCENT_HUD_ALPHA = 0.7;
constexpr double FADE_SECONDS = 1;
constexpr int GAMES_PER_FREE_VIDEOS = 5;
constexpr int FREE_VIDEOS = 2;

// Being weak, it does not keep a closed container alive. The helpers below use it without a test,
// so they may be called only while a container that has been through `buildScreen` exists.
WeakRef<GameContainer> current; // the one that hosts a minigame
// Kept apart from the container, so the score can still be read after it has gone; the next
// `buildScreen` clears it.
int lastScore = 0;

Ref<HostedGame> createMinigame(int id) {
    switch (id) {
    case MINIGAME_GLIDROW:
        return make<GlidrowMinigame>();
    case MINIGAME_SWING:
        return make<SwingGame>();
    case MINIGAME_FREEFALL:
        return make<FreeFallGame>();
    case MINIGAME_AVOIDER:
        return make<AvoiderGame>();
    case MINIGAME_DASH:
        return make<SkippyGame>();
    case MINIGAME_COLLECT:
        return make<CollectGame>();
    case MINIGAME_MAZE:
        return make<MazeGame>();
    case MINIGAME_TAP:
        return make<MonsterTapGame>();
    default:
        // An unknown id gives null, which `createGameInstance` takes as nothing to host.
        return nullptr;
    }
}

Clip& gameHud() {
    return current->child("gameHud");
}

InGameScore& scoreDisplay() {
    return gameHud().child<InGameScore>("score");
}

InGameScore& boostIndicator() {
    return gameHud().child<InGameScore>("boostIndicator");
}

Clip& mcBoost() {
    return gameHud().child("mcBoost");
}

} // namespace

void GameContainer::reportNewScore(int score) {
    lastScore = score;
    scoreDisplay().display(score);
}

int GameContainer::getScore() {
    return lastScore;
}

void GameContainer::setNewBoost(Boost boost, int amount) {
    // Relies on the order of the enum, where the profit boosts come before the extra life. Their
    // icon and number stay hidden, though the amount is stored all the same.
    const bool actsInPlay = boost >= EXTRA_LIFE_BOOST;
    boostIndicator().display(amount);
    boostIndicator().visible = mcBoost().visible = actsInPlay;
    if (actsInPlay) {
        // The frames start at the extra life: 3 - 3 + 1 is frame 1, and the turbo, 6, gets frame
        // 4.
        mcBoost().gotoAndStop(boost - EXTRA_LIFE_BOOST + 1);
    }
    // Only these two are set off by the player with a button.
    btnBoost().visible = boost == SMALLIFIER_BOOST || boost == TURBO_MODE_BOOST;
}

int GameContainer::getBoostAmount() {
    // The number on the display is itself the store of the amount, so whatever changes the display
    // changes the count.
    return boostIndicator().score;
}

void GameContainer::decreaseBoost() {
    // With nothing left, neither the number nor the feedback is touched.
    if (getBoostAmount() > 0) {
        updateBoostDisplay();
        Feedback::playFeedback(mcBoost());
    }
}

void GameContainer::updateBoostDisplay() {
    boostIndicator().display(std::max(0, getBoostAmount() - 1));
}

Clip& GameContainer::btnBoost() {
    return current->child("boostn");
}

Clip& GameContainer::hud() {
    return gameHud();
}

void GameContainer::setHudAsOpaque() {
    // Leaves the HUD slightly see-through, at an alpha of 0.7.
    gameHud().alpha = TRANSLUCENT_HUD_ALPHA;
}

GameContainer::GameContainer() : GameContainer("minigames/GameContainer", "ctxGameContainer") {}

GameContainer::GameContainer(std::string_view symbolName, std::string_view context)
    : ScreenTemplate(symbolName, context) {}

void GameContainer::buildScreen() {
    Main& main = *Main::mainObject;
    // Has to come first, because the score and boost displays below are found through it.
    current = this;
    for (InGameScore* digits : {&scoreDisplay(), &boostIndicator()}) {
        digits->align = InGameScore::RIGHT;
        digits->spacing = DIGIT_SPACING;
    }
    resetScoreIndicator();
    gameHud().y = main.getTopBarHomeY();
    btnPause = &gameHud().child("pauseBtn");

    main.getAward(ACH_RANDOM_GAME);
    // Holds for a total of 0, 5, 10 and so on. The count is set to two, not raised by two.
    if (SharedInterface::totalGamesPlayed % GAMES_PER_FREE_VIDEOS == 0) {
        main.topBar->videosLeft = FREE_VIDEOS;
    }
    ScreenTemplate::buildScreen();
}

void GameContainer::createGameInstance(int id) {
    // With nothing created, `currentGame` and the remembered id stay as they were.
    if (const Ref<HostedGame> game = createMinigame(id)) {
        host(id, game);
    }
}

void GameContainer::host(int id, Ref<HostedGame> game) {
    selectedGameIndex = id;
    currentGame = std::move(game);
    // Index 0 puts the minigame beneath the HUD and the buttons.
    addChildAt(currentGame, 0);
    currentGame->init();
}

void GameContainer::startGame() {
    if (currentGame) {
        currentGame->start();
        // Pausing is connected only once a game has started, and `pauseGame` depends on that, as
        // it uses `currentGame` without a test.
        listen(*btnPause, Event::CLICK, {this, &GameContainer::pauseGame});
    }
}

void GameContainer::resetScoreIndicator() {
    reportNewScore(0);
}

void GameContainer::pauseGame() {
    currentGame->pause();
    Main::playSound(SND_HIT);
    pauseMenu = &Main::mainObject->add<PausePopUp>(PausePopUp::Actions{
        .resume = {this, &GameContainer::resumeGame},
        .restart = {this, &GameContainer::restartGame},
        .quit = {this, &GameContainer::quitGame},
    });
}

void GameContainer::resumeGame() {
    getRidOfThePauseMenu();
    currentGame->resume();
}

void GameContainer::restartGame() {
    // The first callback swaps the games and the second starts the new one, so its play waits for
    // the transition.
    DynTransition::performFadingTransition(*Main::mainObject, FADE_SECONDS,
                                           {this, &GameContainer::handleRestartAction},
                                           {this, &GameContainer::startGame});
}

void GameContainer::handleRestartAction() {
    handleDestroyAction();
    Main::mainObject->getAward(ACH_SECRET_5);
    // Empties `currentGame` while removing the old game, so that it would not linger if no new one
    // could be made. There is a game to remove here, because the request comes from the pause
    // menu.
    std::exchange(currentGame, {})->removeFromParent();
    resetScoreIndicator();
    createGameInstance(selectedGameIndex);
}

void GameContainer::quitGame() {
    DynTransition::performFadingTransition(*Main::mainObject, FADE_SECONDS,
                                           {this, &GameContainer::onGameHidden}, {});
}

// Takes away the menu and announces the dismissal; destroying the minigame is left to
// `handleDestroyAction`.
void GameContainer::onGameHidden() {
    getRidOfThePauseMenu();
    notify(AppDelegateEvent::DID_DISMISS);
}

void GameContainer::handleDestroyAction() {
    if (currentGame) {
        currentGame->destroy();
    }
    getRidOfThePauseMenu();
}

void GameContainer::getRidOfThePauseMenu() {
    // Callers need not know whether a menu is open, as when the game is destroyed in the middle of
    // play.
    if (pauseMenu) {
        pauseMenu->removeFromParent();
    }
}

} // namespace zorvane
