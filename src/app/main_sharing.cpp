// Scores for the leaderboards, and the texts that the share buttons post.
#include "app/main.hpp"
#include "challenges/challenge_over_screen.hpp"
#include "minigames/game_over_screen.hpp"
#include "services/services.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/waiter.hpp"
#include "tournaments/podium_screen.hpp"

namespace zorvane {
namespace {

constexpr char INVITATION[] = "Play My Zorvane - the best Zorvane game ever! ";
constexpr char DARE[] = " Can you beat me?! ";
constexpr char HASHTAG[] = "#MyZorvane";
constexpr int TWEET_AWARD_TICKS = 36;

std::string boastOfScore(int score, int category, int game) {
    const std::string& label = Main::shopManager->categories[category].productVector.at(game - 1).label;
    return "I've scored " + std::to_string(score) + " on My Zorvane - " + label + "." + DARE + HASHTAG;
}

std::string boastOfPlace(const Tournament& tournament) {
    constexpr std::array PLACES{"1st", "2nd", "3rd"};
    return "I've finished the " + std::string(Tournament::data[tournament.index].name) + " in " +
           PLACES.at(tournament.getPlayerPosition()) + "!" + DARE + HASHTAG;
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
    } else if (const auto* podium = getSelectedScreen<PodiumScreen>()) {
        text = boastOfPlace(podium->tournament);
    }
    Waiter::after(TWEET_AWARD_TICKS, {this, &Main::getAward, ACH_TWEET});
    sharer->launchTwitter(text);
}

void Main::shareOnInstagram() {
    sharer->launchInstagram();
}

} // namespace zorvane
