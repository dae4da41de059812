/*
 * Lets the player swipe between the unlocked tournaments and start one. Pages count from 1 and
 * table rows from 0, so the code converts between them with a difference of one. Once the entry
 * animation has ended, a tick handler derives the place and opacity of the info box and button
 * from the pager's distance to a page, and refreshes their content when the nearest page changes.
 * Leaving stops that handler first, then plays the exit and tears the screen down.
 */
#include "tournaments/tournament_screen.hpp"

#include "app/main.hpp"
#include "challenges/tournament.hpp"
#include "runtime/tween.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/display_settings.hpp"
#include "toolkit/dyn_event.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {
namespace {

constexpr int MUST_WIN = 5; // matches of a challenge before its tournament may be started

constexpr double ELEMENTS_OFFSET = 100; // points by which the info box and the button slide
constexpr double STRIP_DROP = 50;
constexpr double ARROW_LIFT = 30;
constexpr double AUDIBLE_SNAP = 50;

constexpr int NO_TROPHY_FRAME = 1;
enum ButtonFrame { READY = 1, LOCKED };

// Counts the acquired records up to the first gap: acquired, acquired, locked, acquired gives 2.
// The clamp keeps at least one page even when no record is acquired.
int countUnlocked() {
    const auto& records = SharedInterface::tournamentData;
    const auto firstLocked = std::ranges::find(records, false, &TournamentRecord::hasAcquired);
    return std::clamp(static_cast<int>(firstLocked - records.begin()), 1, TOTAL_TOURNAMENTS);
}

bool mayStart(int row) {
    return Tournament::getTotalWins(row) >= MUST_WIN;
}

} // namespace

// ---- Set-up

TournamentScreen::TournamentScreen()
    : ScreenTemplate("tournaments/TournamentScreen", "ctxTournamentScreen"), pager(*this, countUnlocked()) {
    DisplaySettings::disableMouseInteraction(infoBox);
}

void TournamentScreen::buildScreen() {
    ScreenTemplate::buildScreen();
    Tournament::instance.reset();
    layOut();
    addBoards();
    updatePageData(1);
    playEntry();
}

void TournamentScreen::layOut() {
    const double extra = Screen::getAdditionalHeight();
    pager.strip.y -= extra * 2 / 3;
    // Follows the strip's final place, so it must come after the strip has moved and before
    // playEntry offsets it.
    pager.leftArrow.y = pager.rightArrow.y = pager.strip.y - ARROW_LIFT;
    pager.dots.y -= extra / 4;
    // Only the resting heights are stored here; playEntry and update place the two clips relative
    // to them.
    infoBoxHomeY = infoBox.y - extra * 2 / 3.5;
    startBtnHomeY = startBtn.y - extra / 2;
}

void TournamentScreen::addBoards() {
    // Starts at row 1, so a single page adds no board. Row 2 stands two spacings along and shows
    // frame 3, as frames count from 1.
    for (int row = 1; row < pager.totalPages; ++row) {
        Clip& board = pager.strip.add<Clip>("tournaments/Board");
        board.x = row * Pager::BOARD_SPACING;
        board.gotoAndStop(row + 1);
    }
}

void TournamentScreen::playEntry() {
    // The strip is offset here and its relative tween adds the same amount back, which ends it
    // where layOut put it.
    pager.strip.y -= STRIP_DROP;
    infoBox.y = infoBoxHomeY + ELEMENTS_OFFSET;
    startBtn.y = startBtnHomeY + ELEMENTS_OFFSET;
    pager.strip.alpha = infoBox.alpha = startBtn.alpha = 0;

    Main::playSound(SND_WHIP_OUT);
    Tween::to(pager.strip, 0.2, {.y = by(STRIP_DROP), .alpha = 1, .onComplete = cue(SND_SMOOTH_WHIP)});
    Tween::to(infoBox, 0.1,
              {.y = infoBoxHomeY, .alpha = 1, .delay = 0.2, .onComplete = cue(SND_SMOOTH_WHIP)});
    // This tween ends last, after 0.4 s. Input waits for it because update writes the same
    // positions and opacities on every tick and would fight the entry tweens.
    Tween::to(
        startBtn, 0.1,
        {.y = startBtnHomeY, .alpha = 1, .delay = 0.3, .onComplete = {this, &TournamentScreen::startInput}});
}

// ---- The tick

void TournamentScreen::update() {
    const double distance = pager.distanceFromPage();
    // At a distance of 0.25 the box is 25 points lower, the button 50 lower and both are at half
    // opacity; at 0.5 they have faded out.
    infoBox.y = infoBoxHomeY + ELEMENTS_OFFSET * distance;
    startBtn.y = startBtnHomeY + ELEMENTS_OFFSET * distance * 2;
    infoBox.alpha = startBtn.alpha = 1 - 2 * distance;
    pager.updateArrows();
    updatePageData(pager.nearestPage());
}

void TournamentScreen::updatePageData(int page) {
    // The field starts at 0, which is no page, so the first call always fills the box; later calls
    // do work only when the page changes.
    if (std::exchange(currentlyActivePage, page) == page) {
        return;
    }
    const int row = page - 1;
    infoBox.text("prize1").setText(Tournament::data[row].p1);
    infoBox.text("prize2").setText(Tournament::data[row].p2);
    // A trophy won on page 3 shows frame 4; without a win the frame stays at 1.
    infoBox.child("trophy").gotoAndStop(NO_TROPHY_FRAME +
                                        (SharedInterface::tournamentData[row].hasWon ? page : 0));
    startBtn.gotoAndStop(mayStart(row) ? READY : LOCKED);
}

// ---- Input

void TournamentScreen::startInput() {
    listen(*this, Event::ENTER_FRAME, {this, &TournamentScreen::update});
    listen(*this, Event::MOUSE_DOWN, {this, &TournamentScreen::onPress});
    // Moves and releases are heard on the stage, so a drag goes on when the finger leaves this
    // screen's own clips.
    listen(stage(), Event::MOUSE_MOVE, {this, &TournamentScreen::onMove});
    listen(stage(), Event::MOUSE_UP, {this, &TournamentScreen::onRelease});
}

void TournamentScreen::onPress(const Event& press) {
    // A press on the button does not grab the strip.
    if (!startBtn.contains(*press.target)) {
        pager.grab(press.position.x);
    }
}

void TournamentScreen::onMove(const Event& move) {
    pager.drag(move.position.x);
}

void TournamentScreen::onRelease(const Event& release) {
    const int row = pager.page() - 1;
    // A release that ends a drag is never also taken as a tap on the button.
    if (pager.isDragged()) {
        if (pager.release() > AUDIBLE_SNAP) {
            Main::playSound(SND_SMOOTH_WHIP);
        }
    } else if (release.target->name == "lockedBtn") {
        Main::mainObject->showCustomAlert("Locked!", "Win " + std::to_string(MUST_WIN) + ' ' +
                                                         Tournament::getChallengeName(row) +
                                                         " matches to unlock this tournament.");
    } else if (release.target == &startBtn && mayStart(row)) {
        Main::playSound(SND_WHIP_IN);
        Tournament::init(row);
        Main::mainObject->navigateTo(Main::STANDINGS_SCREEN);
    }
}

// ---- The end

void TournamentScreen::destroyScreen() {
    // The tick handler would overwrite the exit tweens, so it stops first. Killing the children's
    // tweens matters when the screen is left during its entry: the button's tween would otherwise
    // still call startInput.
    DynEvent::stopAllContextEventListeners(listenerContext);
    for (const Ref<DisplayObject>& each : children()) {
        Tween::killTweensOf(*each);
    }
    Tween::to(pager.strip, 0.1, {.y = by(-150), .alpha = 0});
    for (Clip* part : {&infoBox, &startBtn}) {
        Tween::to(*part, 0.1, {.y = by(-50), .alpha = 0, .delay = 0.1});
    }
    for (Clip* arrow : {&pager.leftArrow, &pager.rightArrow}) {
        Tween::to(*arrow, 0.2, {.y = by(-50), .alpha = 0});
    }
    Tween::to(pager.dots, 0.1, {.alpha = 0, .delay = 0.15});
    // The last exit tween, that of the dots, ends after 0.25 s, so all have played out before the
    // teardown.
    Tween::delayedCall(0.3, {this, &TournamentScreen::finishLeaving});
}

void TournamentScreen::finishLeaving() {
    ScreenTemplate::destroyScreen();
}

} // namespace zorvane
