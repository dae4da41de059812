// Scores for the leaderboards, and the texts that the share buttons post.
#include "app/main.hpp"
#include "challenges/challenge_over_screen.hpp"
#include "minigames/game_over_screen.hpp"
#include "services/services.hpp"
#include "shell/title_screen.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/waiter.hpp"
#include "tournaments/podium_screen.hpp"

namespace zorvane {
namespace {

// The trailing space lets shareOnTwitter append HASHTAG directly; shareOnFacebook posts the
// invitation as it stands. DARE carries a space at both ends for the same reason.
constexpr char INVITATION[] = "Play My Zorvane - the best Zorvane game ever! ";
constexpr char DARE[] = " Can you beat me?! ";
constexpr char HASHTAG[] = "#MyZorvane";
constexpr int TWEET_AWARD_TICKS = 36;

std::string boastOfScore(int score, int category, int game) {
    const std::string& label = Main::shopManager->categories[category].productVector.at(game - 1).label;
    return "I've scored " + std::to_string(score) + " on My Zorvane - " + label + "." + DARE + HASHTAG;
}

// The position counts from 0: 0 reads "1st" and 2 reads "3rd". Any place below the podium makes
// at() throw, so this suits players who finished in the first three.
std::string boastOfPlace(const Tournament& tournament) {
    constexpr std::array PLACES{"1st", "2nd", "3rd"};
    return "I've finished the " + std::string(Tournament::data[tournament.index].name) + " in " +
           PLACES.at(tournament.getPlayerPosition()) + "!" + DARE + HASHTAG;
}

// The share window opens over a title screen whose buttons are still rising, and a picture taken then would
// catch them on their way in. Every other screen is shared as it stands.
void shareOnceSettled(const Main& main, const Callback<>& share) {
    // A title screen that is still building gets the share as a listener, to run when it reports
    // that it is built. A built one, or another screen, falls through to the direct call.
    if (TitleScreen* title = main.getSelectedScreen<TitleScreen>(); title && !title->isBuilt()) {
        title->addEventListener(AppDelegateEvent::DID_BUILD_SCREEN, Listener(share));
    } else {
        share();
    }
}

} // namespace

// The slot is a position in the services' list of ranking IDs, and one outside it throws. Without
// leaderboards the score is dropped silently, since they are set only once the services have
// started.
void Main::reportScore(int slot, int value) {
    if (leaderboards) {
        leaderboards->reportScore(services->rankingIDs.at(slot), value);
    }
}

void Main::reportNewScore(int score) {
    reportScore(targetMinigame, score);
}

void Main::handleLeaderboards() {
    leaderboards->show();
    if (leaderboards->isAuthenticated) {
        getAward(ACH_LEADERBOARDS);
    }
}

void Main::shareOnFacebook() {
    const auto* gameOver = getSelectedScreen<GameOverScreen>();
    const std::string text =
        gameOver ? boastOfScore(gameOver->bestScore, GAMEMODES, targetMinigame) : INVITATION;
    shareOnceSettled(*this, {sharer.get(), &Sharer::launchFacebook, text});
}

void Main::shareOnTwitter() {
    // This default stands when none of the three result screens is selected. Each of them brings
    // its own number: best score, coins of the challenge, or place in the tournament.
    std::string text = std::string(INVITATION) + HASHTAG;
    if (const auto* gameOver = getSelectedScreen<GameOverScreen>()) {
        text = boastOfScore(gameOver->bestScore, GAMEMODES, targetMinigame);
    } else if (const auto* result = getSelectedScreen<ChallengeOverScreen>()) {
        text = boastOfScore(result->totalCoins, CHALLENGES, targetMinigame);
    } else if (const auto* podium = getSelectedScreen<PodiumScreen>()) {
        text = boastOfPlace(podium->tournament);
    }
    // The wait for the award starts with the tap, so it doesn't depend on whether the share itself
    // has to wait for the title screen.
    Waiter::after(TWEET_AWARD_TICKS, {this, &Main::getAward, ACH_TWEET});
    shareOnceSettled(*this, {sharer.get(), &Sharer::launchTwitter, text});
}

void Main::shareOnInstagram() {
    shareOnceSettled(*this, {sharer.get(), &Sharer::launchInstagram});
}

} // namespace zorvane
