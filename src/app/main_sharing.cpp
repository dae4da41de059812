// Scores for the leaderboards, and the texts that the share buttons post.
#include "app/main.hpp"
#include "challenges/challenge_over_screen.hpp"
#include "minigames/game_over_screen.hpp"
#include "runtime/tween.hpp"
#include "services/services.hpp"
#include "state/shared_interface.hpp"

namespace zorvane {
namespace {

constexpr char INVITATION[] = "Play My Zorvane - the best Zorvane game ever! ";
constexpr char DARE[] = " Can you beat me?! ";
constexpr char HASHTAG[] = "#MyZorvane";
constexpr double TWEET_AWARD_SECONDS = 0.6;

std::string boastOfScore(int score, int category, int game) {
    const std::string& label = Main::shopManager->categories[category].productVector.at(game - 1).label;
    return "I've scored " + std::to_string(score) + " on My Zorvane - " + label + "." + DARE + HASHTAG;
}

} // namespace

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
    sharer->launchFacebook(gameOver ? boastOfScore(gameOver->bestScore, GAMEMODES, targetMinigame)
                                    : INVITATION);
}

void Main::shareOnTwitter() {
    std::string text = std::string(INVITATION) + HASHTAG;
    if (const auto* gameOver = getSelectedScreen<GameOverScreen>()) {
        text = boastOfScore(gameOver->bestScore, GAMEMODES, targetMinigame);
    } else if (const auto* result = getSelectedScreen<ChallengeOverScreen>()) {
        text = boastOfScore(result->totalCoins, CHALLENGES, targetMinigame);
    }

    // PENDING(tournaments): on the podium, "I've finished the <tournament's name> in <place>!" + DARE +
    // HASHTAG. The place is "1st", "2nd" or else "3rd", by the selected character's position.
    Tween::delayedCall(TWEET_AWARD_SECONDS, {this, &Main::getAward, ACH_TWEET});
    sharer->launchTwitter(text);
}

void Main::shareOnInstagram() {
    sharer->launchInstagram();
}

} // namespace zorvane
