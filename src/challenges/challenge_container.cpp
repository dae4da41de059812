/*
 * Sets a match up and shows and records its end. createGameInstance fixes the match type and the
 * members, then hosts the sketch that reads them. startGame only plays the intro; the hosted game
 * itself starts in onClick, at the first tap that counts. At the end the sketch calls finishMatch,
 * whose label tween leads through a short wait to the application's handleGameOver. The record is
 * static, so createGameInstance has to reset it for the next match.
 */
#include "challenges/challenge_container.hpp"

#include "app/main.hpp"
#include "challenges/challenge_sketch.hpp"
#include "challenges/tournament.hpp"
#include "challenges/vs_indicator.hpp"
#include "shell/top_bar.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/dyn_event.hpp"
#include "toolkit/random_generator.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/waiter.hpp"

namespace zorvane {

namespace {

constexpr int PLAYS_PER_VIDEO_REFILL = 5;
constexpr int VIDEOS_PER_REFILL = 3;
constexpr int MAX_REDRAWS = 4;
constexpr double DISABLED_ALPHA = 0.7;
constexpr double LABEL_OFFSET = 250; // points from the middle of the screen
constexpr double LABEL_START_SCALE = 0.6;
constexpr int LABEL_TICKS = 60;

// Three members remain once the player is erased, so `count` has to lie from 1 to 3: with 0 the
// rotation would start beyond the end, and with 4 the resize would pad the list with a 0.
std::vector<int> drawOpponents(int player, int count) {
    std::vector<int> members{Character::TORVIN, Character::WENDAL, Character::BRISCO, Character::JORUND};
    std::erase(members, player);
    RandomGenerator::randomizeVector(members);
    members.resize(count);
    std::ranges::rotate(members, members.begin() + 1);
    return members;
}

} // namespace

ChallengeContainer::ChallengeContainer()
    : GameContainer("challenges/ChallengeContainer", "ctxChallengeContainer") {}

void ChallengeContainer::buildScreen() {
    challengeHud.y = Main::mainObject->getTopBarHomeY();
    background.mouseEnabled = filling.mouseEnabled = false;
    btnPause = &challengeHud.child("pauseBtn");
    // ChallengeOverScreen raises the count, so a container built at 0, 5 or 10 plays refills the
    // videos.
    if (SharedInterface::challengePlays % PLAYS_PER_VIDEO_REFILL == 0) {
        Main::mainObject->topBar->videosLeft = VIDEOS_PER_REFILL;
    }
    ScreenTemplate::buildScreen();
}

void ChallengeContainer::createGameInstance(int id) {
    // Comes first, because pushOpponentsIntoVector takes the number of slots from it.
    matchType = ChallengeTable::getChallengeType(id);
    // finishMatch appends, so without this the scores of the last match would stay in front.
    scoreData.clear();
    challengeGoalsData = {};
    pushOpponentsIntoVector();

    scoreHud.showMatch(matchType, characterVector);
    challengeHud.child("timeBar").visible = ChallengeTable::hasTimeBar(id);
    showTimeLeft(1);
    enablePause(false);
    background.visible = true;
    filling.visible = false;

    // A restart right after the tap finds the last intro still fading.
    if (vsIndicator) {
        vsIndicator->removeFromParent();
    }
    vsIndicator = &add<VsIndicator>(matchType, characterVector);
    host(id, ChallengeTable::create(id));
}

void ChallengeContainer::pushOpponentsIntoVector() {
    const int player = SharedInterface::getSelectedItem(CHARACTERS);
    const int count = slotCount(matchType) - 1;
    std::vector<int> others;
    // A round keeps its own order, less the player, and must hold at least `count` others.
    if (Tournament::isActive()) {
        std::ranges::remove_copy(Tournament::instance->getRoundData(), std::back_inserter(others), player);
        others.resize(count);
    } else {
        others = drawOpponents(player, count);
        // Keeps the same member from taking slot 1 twice running. It gives up after four redraws,
        // so a repeat stays possible but rare.
        for (int redraws = 0; others.front() == lastSecond && redraws < MAX_REDRAWS; ++redraws) {
            others = drawOpponents(player, count);
        }
        lastSecond = others.front();
    }
    characterVector = {player};
    std::ranges::copy(others, std::back_inserter(characterVector));
}

void ChallengeContainer::startGame() {
    vsIndicator->introduce({this, &ChallengeContainer::addTapListener});
}

void ChallengeContainer::addTapListener() {
    listen(*this, Event::CLICK, {this, &ChallengeContainer::onClick});
}

void ChallengeContainer::onClick(const Event& event) {
    // Returning before the listener is removed keeps the match waiting for a tap elsewhere.
    if (event.target == &challengeHud) {
        return;
    }
    // Removed at once, or a later tap during play would start the game again.
    DynEvent::removeEventListener(*this, Event::CLICK, {this, &ChallengeContainer::onClick}, listenerContext);
    background.visible = false;
    enablePause(true);
    vsIndicator->dismiss();
    GameContainer::startGame();
}

void ChallengeContainer::enablePause(bool isEnabled) {
    btnPause->mouseEnabled = isEnabled;
    btnPause->alpha = isEnabled ? 1 : DISABLED_ALPHA;
}

int ChallengeContainer::getScoreWithID(int side) const {
    return scoreHud.score(side).score;
}

void ChallengeContainer::incrementAndReportNewScoreWithID(int delta, int side) {
    // The board holds the score, so the sum starts from what it shows. A penalty of 3 on a score
    // of 1 gives 0, and the rest is dropped.
    scoreHud.score(side).display(std::max(0, getScoreWithID(side) + delta));
}

void ChallengeContainer::showTimeLeft(double fraction) {
    challengeHud.child("timeBar.filling").scaleX = fraction;
}

void ChallengeContainer::finishMatch(Outcome outcome, const ResultLines& lines, const DisplayObject& winner) {
    challengeGoalsData = lines;
    for (int side = 1; side <= sideCount(matchType); ++side) {
        scoreData.push_back(getScoreWithID(side));
    }
    enablePause(false);

    if (outcome == WON) {
        Main::playSound(SND_FANFARRE);
    }
    Main::playSound(SND_DUMP);
    // It takes the half of the screen that the winner is not in.
    const double middleY = Screen::visibleArea().center().y;
    // With the middle at 600, a winner at 400 puts the label at 850, and one at 600 or further
    // down puts it at 350.
    winLoseLabel.y = middleY + (winner.localToGlobal({}).y < middleY ? LABEL_OFFSET : -LABEL_OFFSET);
    winLoseLabel.gotoAndStop(outcome);
    winLoseLabel.visible = true;
    winLoseLabel.setScale(LABEL_START_SCALE);
    // The sketch has killed its tweens before it calls finishMatch; a label tween started any
    // earlier would die with them and the match would never be handed over.
    Tween::to(winLoseLabel, 0.5,
              {.scale = 1, .ease = Ease::BounceOut, .onComplete = {this, &ChallengeContainer::notifyDaddy}});
}

void ChallengeContainer::notifyDaddy() {
    Waiter::after(LABEL_TICKS, {this, &ChallengeContainer::onChallengeOver});
}

void ChallengeContainer::onChallengeOver() {
    Main::mainObject->handleGameOver();
}

void ChallengeContainer::onGameHidden() {
    GameContainer::onGameHidden();
    Main::mainObject->handleQuit();
}

} // namespace zorvane
