// The road of one game: into it behind a fade, and out of it to its result.
#include "app/main.hpp"
#include "challenges/tournament.hpp"
#include "minigames/game_container.hpp"
#include "minigames/game_over_screen.hpp"
#include "platform/random.hpp"
#include "shell/game_selector_screen.hpp"
#include "shell/pop_up_window.hpp"
#include "shell/top_bar.hpp"
#include "state/award_goal.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/dyn_transition.hpp"

namespace zorvane {
namespace {

constexpr double FADE_SECONDS = 1;
constexpr double ROUND_AD_STEP_ABOVE = 0.75;

constexpr int SURPRISE_GIFT_SCORE = 8;
constexpr double SURPRISE_GIFT_ABOVE = 0.97;
// With this many qualifying games behind the player the factor is 1 + 200 / 200 = 2. It is a
// double so that the division keeps its fraction.
constexpr double GAMES_THAT_DOUBLE_THE_ROLL = 200;

constexpr AwardId MEMBER_AWARDS[] = {ACH_TORVIN, ACH_WENDAL, ACH_BRISCO, ACH_JORUND};
constexpr AwardGoals GAME_GOALS{
    {101, ACH_100GAMES}, {301, ACH_300GAMES}, {501, ACH_500GAMES}, {1001, ACH_1000GAMES}};

bool isMinigamesTab() {
    return GameSelectorScreen::targetScreen == GameSelectorScreen::MINIGAMES_TAB;
}

ScreenId targetContainer() {
    return isMinigamesTab() ? Main::GAME_CONTAINER : Main::CHALLENGE_CONTAINER;
}

} // namespace

void Main::onMinigameSelected() {
    playSound(SND_WHIP_IN);
    // Copied now because the selector is gone by the time the screen is black, when the game is
    // created from this id.
    targetMinigame = getSelectedScreen<GameSelectorScreen>()->selectedIndex;
    initSelectedGame();
}

void Main::onLockedGameSelected() {
    const std::string kind = isMinigamesTab() ? "game mode" : "challenge";
    showCustomAlert(PopUpWindow::LOCKED_TITLE,
                    "You haven't unlocked this \n" + kind + " yet. Would you like to unlock it now?", true);
}

void Main::initSelectedGame() {
    topBar->moveUp();
    // Comes before the transition is set up, so that the transition's own callbacks are not among
    // the listeners stopped.
    DynEvent::stopAllEventListeners();
    DynTransition::performFadingTransition(*this, FADE_SECONDS, {this, &Main::onTransitionToGameBlack},
                                           {this, &Main::onTransitionToGameComplete});
}

void Main::onTransitionToGameBlack() {
    // The next line needs the new container to be the current screen by the time this returns.
    // Both containers are reached as a GameContainer, so a challenge's container has to pass that
    // cast as well.
    navigateTo(targetContainer());
    getSelectedScreen<GameContainer>()->createGameInstance(targetMinigame);
}

void Main::onTransitionToGameComplete() {
    // The game is created while the screen is black but starts only when the fade is over.
    getSelectedScreen<GameContainer>()->startGame();
}

void Main::handleGameOver() {
    if (isTournamentActive()) {
        finishTournamentRound();
        return;
    }
    getSelectedScreen<GameContainer>()->handleDestroyAction();
    returnTopBar();
    isMinigamesTab() ? finishMinigame() : navigateTo(CHALLENGE_OVER_SCREEN);
}

// The star keeps whatever scale it has: only the end of a game gives it back.
void Main::handleQuit() {
    getSelectedScreen<GameContainer>()->handleDestroyAction();
    topBar->moveBackToTheOriginalPosition();
    navigateTo(GAME_SELECTORSCREEN);
}

void Main::returnTopBar() {
    topBar->moveBackToTheOriginalPosition();
    topBar->resetStarScale();
}

void Main::finishMinigame() {
    // Comes first because the score is read from the new screen. It also makes GAME_OVER_SCREEN
    // current, which keeps getAward() from playing its sound and bouncing the star for what the
    // checks below grant.
    navigateTo(GAME_OVER_SCREEN);
    checkSurpriseGift(getSelectedScreen<GameOverScreen>()->newScore);
    checkGameAchievements();
    onAdTriggered();
}

void Main::checkSurpriseGift(int score) {
    if (score < SURPRISE_GIFT_SCORE) {
        return;
    }
    ++surpriseGiftCount;
    // The roll grows with each qualifying game since the last gift. At the first the factor is
    // 1.005, so the random number must exceed about 0.965; at the 100th it is 1.5 and about 0.647
    // will do; at the 200th it is 2 and 0.485 will do. A gift starts the count again.
    if (Random::next() * (1 + surpriseGiftCount / GAMES_THAT_DOUBLE_THE_ROLL) > SURPRISE_GIFT_ABOVE) {
        surpriseGiftCount = 0;
        pushNotification(NOTIFICATION_GIFT, "Surprise Gift!", "Keep up the good work! :)");
    }
}

void Main::checkGameAchievements() {
    SharedInterface::setTotalGamesPlayed();
    // The selected character is the index, so it must lie between 0 and 3, and the awards must
    // stay in the order of the characters.
    getAward(MEMBER_AWARDS[SharedInterface::getSelectedItem(CHARACTERS)]);
    grantReachedGoals(SharedInterface::totalGamesPlayed, GAME_GOALS);
}

void Main::finishTournamentRound() {
    returnTopBar();
    // The result has to be in the tournament before navigateTo() makes the standings screen.
    Tournament::instance->pushLastResult();
    navigateTo(STANDINGS_SCREEN);
    // A minigame takes an ad step each time it ends, a round only on a roll above 0.75.
    // navigateTo() may add a step of its own to either.
    if (Random::next() > ROUND_AD_STEP_ABOVE) {
        onAdTriggered();
    }
}

bool Main::hasTournament() const {
    return Tournament::instance.has_value();
}

bool Main::isTournamentActive() const {
    return Tournament::isActive();
}

void Main::endTournament() {
    // Does nothing when there is no tournament, so restartApp() can call it without asking.
    Tournament::instance.reset();
}

} // namespace zorvane
