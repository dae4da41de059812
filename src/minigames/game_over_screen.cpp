/*
 * Builds the end screen in stages, each started by the end of the one before. buildScreen lays out
 * the board, hides what is to come and counts the score up; the end of the count records a new
 * best, pays coins and plays the reveal. The base class's buildScreen and the click listener wait
 * for the end of that reveal. newScore and bestScore are filled before the count starts, and the
 * later stages work from them.
 */
#include "minigames/game_over_screen.hpp"

#include "app/main.hpp"
#include "minigames/game_container.hpp"
#include "shell/results.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/display_settings.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/sequence_max.hpp"

namespace zorvane {
namespace {

constexpr int TALL_BOARD_FRAME = 2;
constexpr std::array SHARE_BUTTONS{"fbBtn", "ttBtn", "igBtn"};
constexpr double RETRY_GAP = 10; // points below the board
constexpr double TALL_RETRY_GAP = 40;
constexpr Point TALL_RETRY_GROWTH{50, 20};

constexpr double REVEAL_SECONDS = 0.2;
constexpr double COINS_RISE = 20; // points
constexpr double RETRY_RISE = 200;
constexpr SoundEffect REVEAL_SOUND{SND_WHIP_IN, 0.7};

constexpr int MAX_PAY = 3000; // coins
// Tested against the coins earned after the boost's factor and before the MAX_PAY cap. 120 points
// with the triple boost earn 360, which reaches the first six.
constexpr std::array<std::pair<int, AwardId>, 7> COIN_AWARDS{{
    {100, ACH_100_MONEY},
    {150, ACH_150_MONEY},
    {200, ACH_200_MONEY},
    {250, ACH_250_MONEY},
    {300, ACH_300_MONEY},
    {350, ACH_350_MONEY},
    {400, ACH_400_MONEY},
}};

// Doubles as the frame number of coinsIcon in payCoins, so a new factor needs a frame of its own
// there.
int coinMultiplier() {
    switch (SharedInterface::getSelectedItem(BOOSTS)) {
    case DOUBLE_PROFIT_BOOST:
        return 2;
    case TRIPLE_PROFIT_BOOST:
        return 3;
    default:
        return 1;
    }
}

} // namespace

GameOverScreen::GameOverScreen() : ScreenTemplate("minigames/GameOverScreen", "gameOverScreenContext") {}

void GameOverScreen::buildScreen() {
    layOut();
    newLbl.visible = coinsIcon.visible = false;
    btnRetry.alpha = 0;
    for (const char* button : SHARE_BUTTONS) {
        board.child(button).alpha = 0;
    }

    newScore = GameContainer::getScore();
    // Read before anything is reported, so onCountFinished compares with the best from earlier
    // games.
    bestScore = SharedInterface::getBestScore(Main::mainObject->targetMinigame);
    board.text("bestTxt").setText(bestScore);
    Results::countUp(newScore, board.text("scoreTxt"), {this, &GameOverScreen::onCountFinished});
}

void GameOverScreen::layOut() {
    board.y = Main::mainObject->getScrollableContentYPosition();
    // The frame is set before board.height() is read, because the retry button is placed from the
    // height that the board has in that frame.
    if (Screen::isScreenReallyLong()) {
        board.gotoAndStop(TALL_BOARD_FRAME);
        btnRetry.y = board.y + board.height() + TALL_RETRY_GAP;
        btnRetry.setWidth(btnRetry.width() + TALL_RETRY_GROWTH.x);
        btnRetry.setHeight(btnRetry.height() + TALL_RETRY_GROWTH.y);
    } else {
        // Half of the additional height goes above the button: with 60 points of it, the gap is 10
        // + 30 = 40.
        btnRetry.y = board.y + board.height() + RETRY_GAP + Screen::getAdditionalHeight() / 2;
    }
}

void GameOverScreen::onCountFinished() {
    // Equalling the best is not a new best. The accumulated total takes even a score of 0, while
    // coins need at least one point; without them coinsIcon stays invisible through its part of
    // the reveal.
    if (newScore > bestScore) {
        recordBestScore();
    }
    SharedInterface::incrementVideoAccumulated(newScore);
    if (newScore > 0) {
        payCoins();
    }
    reveal();
}

void GameOverScreen::recordBestScore() {
    // Updated first, since the label, the report and the achievement check below all read it.
    bestScore = newScore;
    Main::playSound(SND_BEST);
    newLbl.visible = true;
    newLbl.play();
    board.text("bestTxt").setText(bestScore);

    const int minigame = Main::mainObject->targetMinigame;
    SharedInterface::reportBestScore(minigame, bestScore);
    SharedInterface::incrementNewBestCount();
    SharedInterface::checkScoreAchievements(minigame, bestScore);
    Main::mainObject->reportNewScore(bestScore);
}

void GameOverScreen::payCoins() {
    coinsIcon.visible = true;
    coinsIcon.gotoAndStop(coinMultiplier());
    Main::playSound(SND_CASH);

    const int earned = newScore * coinMultiplier();
    // The cap limits only what is paid: 1200 points at triple earn 3600 and pay 3000.
    Main::mainObject->getCoins(std::min(earned, MAX_PAY));
    for (const auto& [coins, award] : COIN_AWARDS) {
        if (earned >= coins) {
            Main::mainObject->getAward(award);
        }
    }
}

void GameOverScreen::reveal() {
    const TweenVars risen{.y = ORIGINAL_VALUE, .alpha = 1};
    const auto sequence = make<SequenceMax>();
    // Starts the coins 20 points lower and transparent, and brings them to their laid-out place.
    // The retry button does the same from 200 points below, so layOut must have placed it by now.
    sequence->pushAction(coinsIcon, REVEAL_SECONDS, {.y = by(COINS_RISE), .alpha = 0}, risen);
    for (const char* button : SHARE_BUTTONS) {
        sequence->breakStep();
        sequence->pushAction(board.child(button), REVEAL_SECONDS, {}, {.alpha = 1}, REVEAL_SOUND);
    }
    sequence->breakStep();
    sequence->pushAction(btnRetry, REVEAL_SECONDS, {.y = by(RETRY_RISE)}, risen, REVEAL_SOUND);
    sequence->onFinishCall = {this, &GameOverScreen::finishBuilding};
    sequence->play();
}

void GameOverScreen::finishBuilding() {
    // Left until the reveal is over, so a tap during the count or the reveal reaches no branch of
    // onClick.
    ScreenTemplate::buildScreen();
    listen(*this, Event::CLICK, {this, &GameOverScreen::onClick});
}

void GameOverScreen::onClick(const Event& event) {
    const std::string& button = event.target->name;
    if (event.target == &btnRetry) {
        Main::playSound(SND_HIT);
        // A retry is taken once: with the mouse off, a second tap cannot send DID_SELECT again.
        // The share branches leave the screen active, so sharing may be repeated.
        DisplaySettings::disableMouseInteraction(*this);
        notify(AppDelegateEvent::DID_SELECT);
    } else if (button == "fbBtn") {
        Main::playSound(SND_HIT);
        Main::mainObject->shareOnFacebook();
        notify(AppDelegateEvent::DID_SHARE_ON_FACEBOOK);
    } else if (button == "ttBtn") {
        Main::playSound(SND_HIT);
        Main::mainObject->shareOnTwitter();
        notify(AppDelegateEvent::DID_SHARE_ON_TWITTER);
    } else if (button == "igBtn") {
        Main::playSound(SND_HIT);
        Main::mainObject->shareOnInstagram();
        notify(AppDelegateEvent::DID_SHARE_ON_INSTAGRAM);
    }
}

} // namespace zorvane
