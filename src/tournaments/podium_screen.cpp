/*
 * Plays a timed ceremony, then pays the prize. buildScreen() puts the parts in their hidden or
 * sunken starting places and queues nearly all the movement at once, with delays counted from the
 * same start. From the prize on, each step is set off by the end of the one before: the money
 * display arrives, payPrize() counts up, and finishCeremony() records the result and opens the
 * controls. The screen reads its own copy of the tournament, so the shared one must exist when the
 * screen is made.
 */
#include "tournaments/podium_screen.hpp"

#include "actors/character.hpp"
#include "actors/scrollable_scenario.hpp"
#include "app/main.hpp"
#include "runtime/tween.hpp"
#include "shell/results.hpp"
#include "shell/top_bar.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/screen.hpp"
#include "tournaments/tournament_rewards.hpp"

namespace zorvane {
namespace {

constexpr int FIRST_PLACE_Y = 550; // of its pipe's mouth
constexpr int PIPE_SPACING = 200;  // points
constexpr int STEP_DOWN = 100;     // from one place to the next
constexpr double SUNKEN_PIPE_Y = 914;
constexpr Point STANDING_OFFSET{5, -30}; // from a pipe's mouth
constexpr Point MEDAL_OFFSET{0, 65};
constexpr double TROPHY_HOVER = 320;    // points above the winner
constexpr Point TROPHY_IN_HAND{58, -8}; // from the winner
constexpr double HUD_DROP = 500;
constexpr int TOTAL_STARS = 8;

constexpr double PLANE_START_X = -69;
constexpr double PLANE_END_X = 1383;
constexpr double PLANE_SECONDS = 8;

// The ceremony's programme, in seconds from its start.
constexpr double RISE_TIME = 0.15;
constexpr double RISEN_TIME = 1.15;
constexpr double LABELLED_TIME = 1.55;
constexpr double TROPHY_DROP_TIME = 2.15;
constexpr double STARS_TIME = 2.45;
constexpr double TROPHY_PRESENTED_TIME = 4.15;

void burst(Clip& star) {
    star.gotoAndPlay(1);
    Main::playSound(SND_PLOP);
}

} // namespace

// ---- Set-up

PodiumScreen::PodiumScreen()
    : ScreenTemplate("tournaments/PodiumScreen", "ctxPodiumScreen"),
      tournament(Tournament::instance.value()) {}

void PodiumScreen::buildScreen() {
    auto& scenery = child<ScrollableScenario>("scrollableScenario");
    // Taller screens raise the podium by two thirds of their extra height: 150 points more give
    // 450 instead of 550.
    const int topY = static_cast<int>(FIRST_PLACE_Y - Screen::getAdditionalHeight() / 1.5);
    scenery.setBackground(SharedInterface::getSelectedItem(WORLDS) + 1);
    scenery.addPipe(Tournament::PODIUM_PLACES, PIPE_SPACING, topY, topY);
    std::swap(scenery.pipes[0], scenery.pipes[1]); // the winner stands in the middle
    // Taken before raisePlace() sinks the pipes. The first place has no step down, so this is also
    // where the winner ends up.
    const Point winner = scenery.pipes[0]->position() + STANDING_OFFSET;

    setUpHud();
    setUpPlane();
    for (int member = 0; member < Character::TOTAL_MEMBERS; ++member) {
        // Positions count from 0, and after the swap a pipe's index is its place.
        if (const int place = tournament.standings[member].position; place < Tournament::PODIUM_PLACES) {
            raisePlace(place, member, *scenery.pipes[place]);
        }
    }
    Tween::delayedCall(RISEN_TIME, cue(SND_BURST));

    const bool hasWon = tournament.getPlayerPosition() == 0;
    if (hasWon) {
        presentTrophy(winner);
    }
    // Without a trophy to present, the prize follows the labels at 1.55 seconds instead of 4.15.
    presentPrize(hasWon ? TROPHY_PRESENTED_TIME : LABELLED_TIME);
}

void PodiumScreen::setUpHud() {
    TopBar& topBar = *Main::mainObject->topBar;
    topBar.snapHome();
    // Waits just above its home until returnTopBar() slides it back.
    topBar.y -= topBar.height();
    topBar.backBtn.visible = false;

    for (const char* trophy : {"trophy", "trophyHud.trophy"}) {
        child(trophy).gotoAndStop(tournament.index + 2); // frame 1 is the empty place
    }
    // Stays unseen unless presentTrophy() fades it in.
    child("trophy").alpha = 0;
    for (const char* hud : {"trophyHud", "moneyHud", "sharingToast"}) {
        // Lowered by the same distance that the later tweens take off again, so each part ends
        // where the symbol placed it. The trophy display is brought back for a winner alone.
        child(hud).y += HUD_DROP;
    }
    for (int number = 0; number < TOTAL_STARS; ++number) {
        Clip& star = child("star" + std::to_string(number));
        star.alpha = 0;
        // Stars with even numbers move up with the extra height, and the odd ones keep their
        // place.
        star.y -= number % 2 == 0 ? Screen::getAdditionalHeight() : 0;
    }
}

void PodiumScreen::setUpPlane() {
    plane.child<Bird>("bird").changeFrame(SharedInterface::getSelectedItem(BIRDS) + 1);
    plane.child("board.board0").gotoAndStop(tournament.index + 1);
    plane.child("positionLabel").gotoAndStop(tournament.getPlayerPosition() + 1);
    plane.y -= Screen::getAdditionalHeight() / 1.3;
}

// ---- The ceremony

void PodiumScreen::raisePlace(int place, int member, Pipe& pipe) {
    auto& character = child<Character>("character" + std::to_string(place));
    if (member == Tournament::playerMember()) {
        character.setCharacterFromSelectedAssets();
    } else {
        character.randomizeClothes(member);
    }
    const bool isThird = place == Tournament::PODIUM_PLACES - 1;
    character.gotoAndStop(Character::IDLE_FRAME);
    character.setMood(isThird ? Character::MOOD_WTF : Character::MOOD_HAPPY);
    character.scaleX = isThird ? -1 : 1;

    // The final height must be worked out before the next line sinks the pipe. Second place ends
    // 100 points below the first, and third place 200.
    const Point top{pipe.x, pipe.y + place * STEP_DOWN};
    pipe.y = SUNKEN_PIPE_Y;
    character.setPosition(pipe.position() + STANDING_OFFSET);
    Tween::to(pipe, RISEN_TIME - RISE_TIME, {.y = top.y, .delay = RISE_TIME});
    // The same delay and duration as the pipe's, and the same distance, keep the character
    // standing on it while both rise.
    Tween::to(character, RISEN_TIME - RISE_TIME, {.y = top.y + STANDING_OFFSET.y, .delay = RISE_TIME});
    Main::playSound(SND_ASCEND);
    labelPlace(place, top + MEDAL_OFFSET);
}

void PodiumScreen::labelPlace(int place, Point centre) {
    Clip& medal = child("podiumLabel" + std::to_string(place));
    medal.gotoAndStop(place + 1);
    medal.setPosition(centre);
    medal.setScale(4.3);
    medal.alpha = 0;
    // Each medal shrinks from 4.3 to 1.3 as it fades in, in order of place: they start at 1.15,
    // 1.35 and 1.55 seconds.
    Tween::to(medal, 0.2,
              {.scale = 1.3, .alpha = 1, .delay = RISEN_TIME + 0.2 * place, .onComplete = cue(SND_BURST)});

    if (place == tournament.getPlayerPosition()) {
        Clip& youLabel = child("youLabel");
        youLabel.setPosition(centre + Point{-38, -35});
        youLabel.alpha = 0;
        Tween::to(youLabel, 0.1, {.scale = 0.6, .alpha = 1, .delay = LABELLED_TIME});
    }
}

void PodiumScreen::presentTrophy(Point winner) {
    Clip& trophy = child("trophy");
    trophy.setPosition({winner.x, winner.y - TROPHY_HOVER});
    Tween::delayedCall(LABELLED_TIME + 0.1, cue(SND_BRIGHT));
    Tween::to(trophy, 0.3,
              {.scale = 1.5,
               .alpha = 1,
               .ease = Ease::BackOut,
               .delay = LABELLED_TIME,
               .onComplete = cue(SND_SIZE_CHANGE)});
    const Point hand = winner + TROPHY_IN_HAND;
    // Starts at 2.15 seconds, after the appearance above has ended at 1.85, so the two tweens
    // never set the scale together.
    Tween::to(trophy, 0.6,
              {.x = hand.x, .y = hand.y, .scale = 0.5, .ease = Ease::BounceOut, .delay = TROPHY_DROP_TIME});

    Clip& trophyHud = child("trophyHud");
    Tween::to(trophyHud, 0.3, {.y = by(-HUD_DROP), .delay = LABELLED_TIME});
    // The sideways move begins at 4.05 seconds, long after the rise has ended at 1.85.
    Tween::to(trophyHud, 0.3, {.x = by(Screen::originalX), .delay = TROPHY_PRESENTED_TIME - 0.1});

    for (int number = 0; number < TOTAL_STARS; ++number) {
        // The callback holds its own reference to the star until the burst. The last star starts
        // at 2.45 + 7 * 0.15 = 3.5 seconds, before the prize begins.
        const Ref<Clip> star = &child("star" + std::to_string(number));
        Tween::to(*star, 0.05,
                  {.alpha = 1, .delay = STARS_TIME + 0.15 * number, .onComplete = [star] { burst(*star); }});
    }
}

// All times here are counted from the given delay. The money display arrives 0.5 seconds after it,
// at 4.65 for a winner and 2.05 for the others, and its arrival pays the prize.
void PodiumScreen::presentPrize(double delay) {
    Tween::delayedCall(delay, {this, &PodiumScreen::returnTopBar});
    Tween::delayedCall(delay + 0.1, cue(SND_WHIP_IN));
    Tween::delayedCall(delay + 0.3, cue(SND_WHIP_OUT));
    Tween::to(child("moneyHud"), 0.2,
              {.y = by(-HUD_DROP), .delay = delay + 0.3, .onComplete = {this, &PodiumScreen::payPrize}});
    Tween::to(child("sharingToast"), 0.3, {.y = by(-HUD_DROP), .delay = delay + 1.2});
}

void PodiumScreen::returnTopBar() {
    Main::mainObject->topBar->moveBackToTheOriginalPosition(0.3);
}

// ---- The prize

void PodiumScreen::payPrize() {
    const int prize = TournamentRewards::prizeOf(tournament);
    Main::mainObject->getCoins(prize);
    // The same amount is counted up on the label, and the ceremony goes on when the count calls
    // back.
    Results::countUp(prize, text("moneyHud.label"), {this, &PodiumScreen::finishCeremony});
}

void PodiumScreen::finishCeremony() {
    Main::playSound(SND_CASH);
    flyPlane();
    TournamentRewards::recordResult(tournament);
    listen(child("sharingToast"), Event::CLICK, {this, &PodiumScreen::onShareClicked});
    // Only now does the top bar take presses: leaving by one of its tabs any earlier would forfeit the prize.
    Main::mainObject->topBar->backBtn.visible = true;
    // The base class's part of the set-up is held back to this point, the end of the ceremony.
    ScreenTemplate::buildScreen();
}

// Starts itself again on arrival, so the plane crosses in an endless loop, 1452 points in 8
// seconds each time.
void PodiumScreen::flyPlane() {
    plane.x = PLANE_START_X;
    Tween::to(plane, PLANE_SECONDS,
              {.x = PLANE_END_X, .ease = Ease::Linear, .onComplete = {this, &PodiumScreen::flyPlane}});
}

void PodiumScreen::onShareClicked(const Event& click) {
    Results::shareBy(*click.target);
}

void PodiumScreen::destroyScreen() {
    // Ends the shared tournament. The screen's own copy stays valid for the rest of the leaving.
    Tournament::instance.reset();
    ScreenTemplate::destroyScreen();
}

} // namespace zorvane
