/*
 * Shows the standings between rounds: a table of ranks, a wider table of scores by round, and a
 * swiped strip with one board for each round. buildScreen() closes the round, places and fills the
 * parts, and plays the entry, whose last tween turns on the input. From then on a tick keeps
 * caption and score table in step with the page at rest, while presses drag the strip or the table
 * or hit the button. The button leads to the next round or, after the last, out of the tournament.
 */
#include "tournaments/standings_screen.hpp"

#include "app/main.hpp"
#include "challenges/score_hud.hpp"
#include "challenges/tournament.hpp"
#include "runtime/tween.hpp"
#include "shell/game_selector_screen.hpp"
#include "shell/top_bar.hpp"
#include "toolkit/dyn_event.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {
namespace {

constexpr double LEFT_TABLE_X = 230;
constexpr double RIGHT_TABLE_X = 760; // with its first column in view
constexpr double X_OVERLAP = 321;     // points by which it is wider than its viewport
constexpr double COLUMN_WIDTH = 105;
constexpr double STRIP_REACH = 100; // how far above the strip a press still takes hold of it
constexpr double DOTS_BELOW_STRIP = 100;

constexpr double FULL_BOARD_SCALE = 1.2;
constexpr double CLOSING_UP = 20; // points that opponents move together while no scores stand between them

constexpr double SLIDE_SECONDS = 0.2;
constexpr int FINAL_RESULTS_CAPTION = 15;
enum ButtonFrame { PLAY = 1, FINISH };

// Brings a round's column into the middle of the viewport, as far as the table goes.
double rightTableXFor(int round) {
    // Rounds count from 1 here. Round 4 gives 760 - 210 = 550, while round 1 would give 865 and is
    // held at 760.
    return std::clamp(RIGHT_TABLE_X - (round - 2) * COLUMN_WIDTH, RIGHT_TABLE_X - X_OVERLAP, RIGHT_TABLE_X);
}

void fillRoundBoard(ScoreHud& board, const Tournament& tournament, int round) {
    const Tournament::Seats& seats = tournament.rounds[round];
    const bool isTeamMatch = tournament.type == TWO_ON_TWO;
    // Rounds count from 0 here, so the current one is still to be played.
    const bool isPlayed = round < tournament.currentRound;
    board.showMatch(isTeamMatch ? TWO_ON_TWO : ScoreHud::TWO_MATCHES_FRAME, seats);
    for (int seat = 0; seat < std::ssize(seats); ++seat) {
        InGameScore& score = board.score(sideOfSlot(tournament.type, seat));
        score.visible = isPlayed;
        if (isPlayed) {
            score.display(tournament.standings[seats[seat]].scores[round]);
        } else if (!isTeamMatch) {
            // Done before the label below copies the logo's x, so that the label moves along with
            // it.
            board.logo(seat).x += seat % 2 == 0 ? CLOSING_UP : -CLOSING_UP;
        }
        if (seats[seat] == Tournament::playerMember()) {
            board.child("youLabel").x = board.logo(seat).x;
        }
    }
    board.child("versus").visible = !isPlayed;
}

// The part's present place is where it will arrive: it is pushed down and hidden first, then moved
// back by the same distance. Its layout must therefore be finished before the call.
void riseIn(Clip& part, double distance, double delay, const Callback<>& onArrival = {}) {
    part.y += distance;
    part.alpha = 0;
    Tween::to(part, SLIDE_SECONDS, {.y = by(-distance), .alpha = 1, .delay = delay, .onComplete = onArrival});
}

} // namespace

// ---- Set-up

StandingsScreen::StandingsScreen()
    : ScreenTemplate("tournaments/StandingsScreen", "ctxStandingsScreen"),
      pager(*this, Tournament::TOTAL_ROUNDS) {}

void StandingsScreen::buildScreen() {
    ScreenTemplate::buildScreen();
    Tournament& tournament = Tournament::instance.value();
    // Comes before the tables, boards and captions, which all read the tournament's state.
    tournament.finishRound();
    layOut();
    fillTables();
    addRoundBoards();

    // Rounds count from 0 and pages from 1. A number past the last page is clamped by the pager.
    pager.jumpTo(tournament.currentRound + 1);
    // Taken from the pager after its clamping, so that the first tick sees no change and plays no
    // sound.
    captionRound = pager.page();
    TopBar& topBar = *Main::mainObject->topBar;
    if (tournament.isOver()) {
        topBar.infoBawx.gotoAndStop(FINAL_RESULTS_CAPTION);
    } else {
        topBar.showRound(captionRound);
    }
    startBtn.gotoAndStop(tournament.isOver() ? FINISH : PLAY);
    playEntry();
}

void StandingsScreen::layOut() {
    const double extra = Screen::getAdditionalHeight();
    const bool isLong = Screen::isScreenLong();
    // A smaller divisor means a larger shift, so long screens move the table up by more of their
    // extra height.
    leftTable.y -= extra / (isLong ? 1.15 : 1.3);
    viewport.y = leftTable.y;
    pager.strip.y -= extra / (isLong ? 1.45 : 2);
    startBtn.y -= extra / (isLong ? 3.5 : 3);

    pager.dots.visible = isLong;
    // Uses the strip's y after its shift above, as the arrows below do.
    pager.dots.y = pager.strip.y + DOTS_BELOW_STRIP;
    const double spread = isLong ? 10 * Screen::getProportion() : 0;
    pager.leftArrow.setPosition({pager.leftArrow.x - spread, pager.strip.y});
    pager.rightArrow.setPosition({pager.rightArrow.x + spread, pager.strip.y});
}

void StandingsScreen::fillTables() {
    Tournament& tournament = *Tournament::instance;
    leftTable.child("gameicon").gotoAndStop(Tournament::getChallengeName(tournament.index));
    for (const int member : tournament.getOrder()) {
        const auto& [scores, position] = tournament.standings[member];
        // The rank picks the row by name: the first place fills "name1", "points1" and, for its
        // first round, "i1_1".
        const std::string rank = std::to_string(position + 1);
        leftTable.text("name" + rank).setText(MEMBER_NAMES[member]);
        leftTable.text("points" + rank).setText(tournament.getScoreSum(member));
        Clip& logo = leftTable.child("logo" + rank);
        logo.gotoAndStop(member + 1);
        if (member == Tournament::playerMember()) {
            leftTable.child("youLabel").y = logo.y;
        }
        for (int round = 0; round < Tournament::TOTAL_ROUNDS; ++round) {
            // Rounds without a score yet show a dash.
            rightTable.text('i' + rank + '_' + std::to_string(round + 1))
                .setText(round < std::ssize(scores) ? std::to_string(scores[round]) : "-");
        }
    }
}

void StandingsScreen::addRoundBoards() {
    // Grows with the screen's proportion up to full size: 1.33 gives 0.75, and 1.78 gives about
    // 0.86, which the next factor makes 1.035.
    const double size = std::min((Screen::getProportion() - 1.33) * 0.25 + 0.75, 1.0);
    for (int round = 0; round < Tournament::TOTAL_ROUNDS; ++round) {
        ScoreHud& board = pager.strip.add<ScoreHud>();
        // The same spacing as the pager's pages, so each snap puts one board in view.
        board.x = round * Pager::BOARD_SPACING;
        board.setScale(size * FULL_BOARD_SCALE);
        fillRoundBoard(board, *Tournament::instance, round);
    }
}

void StandingsScreen::playEntry() {
    leftTable.x = -500;
    rightTable.x = 1500;
    Main::playSound(SND_WHIP_OUT);
    Tween::to(leftTable, SLIDE_SECONDS, {.x = LEFT_TABLE_X, .onComplete = cue(SND_WHIP_OUT)});
    Tween::to(rightTable, SLIDE_SECONDS,
              {.x = rightTableXFor(pager.page()), .delay = 0.2, .onComplete = cue(SND_SMOOTH_WHIP)});
    riseIn(pager.strip, 50, 0.4, cue(SND_SMOOTH_WHIP));
    riseIn(pager.dots, 30, 0.4);
    // The button arrives last, at 0.8 seconds, when the other parts have been at rest since 0.6.
    // Input starts there, so no drag meets an entry tween.
    riseIn(startBtn, 200, 0.6, {this, &StandingsScreen::startInput});
}

// ---- The tick

void StandingsScreen::update() {
    pager.updateArrows();
    // During a drag or a snap the caption keeps the old round until the strip comes close to a
    // page.
    if (pager.isSettled()) {
        setRound(pager.page());
    }
}

void StandingsScreen::setRound(int round) {
    // The tick asks on each frame, so an unchanged round must do nothing. After the last round the
    // caption stays on the final results and the score table no longer follows the pages.
    if (round == captionRound || Tournament::instance->isOver()) {
        return;
    }
    captionRound = round;
    Main::playSound(SND_SMOOTH_WHIP);
    Main::mainObject->topBar->showRound(round);
    Tween::to(rightTable, SLIDE_SECONDS, {.x = rightTableXFor(round)});
}

// ---- Input

void StandingsScreen::startInput() {
    listen(*this, Event::ENTER_FRAME, {this, &StandingsScreen::update});
    listen(*this, Event::MOUSE_DOWN, {this, &StandingsScreen::onPress});
    // Moves and releases are heard on the stage, so a drag goes on when the finger leaves the part
    // it began on.
    listen(stage(), Event::MOUSE_MOVE, {this, &StandingsScreen::onMove});
    listen(stage(), Event::MOUSE_UP, {this, &StandingsScreen::onRelease});
}

void StandingsScreen::onPress(const Event& press) {
    onRelease(); // a second finger takes over from the first
    if (press.target == &startBtn) {
        // The button is tested first because it lies outside the two drag zones' rule: above the
        // strip by more than 100 points a press takes the table, and anywhere else the strip.
        onNextRound();
    } else if (press.position.y < pager.strip.y - STRIP_REACH) {
        Tween::killTweensOf(rightTable);
        // Keeping the distance to the finger stops the table from jumping to it on the first move.
        tableGrabOffset = press.position.x - rightTable.x;
        tableSpeed.restart(rightTable.x);
    } else {
        pager.grab(press.position.x);
    }
}

void StandingsScreen::onMove(const Event& move) {
    // Does nothing unless the strip is held, so both drags can share this handler.
    pager.drag(move.position.x);
    if (tableGrabOffset) {
        // Not limited while held; the throw on release brings the table back between 439 and 760.
        rightTable.x = move.position.x - *tableGrabOffset;
        tableSpeed.sample(rightTable.x);
    }
}

void StandingsScreen::onRelease() {
    if (pager.isDragged()) {
        // A press takes hold of either the strip or the table, so one branch is enough. With
        // neither held, as on the call from onPress() for a first finger, nothing happens.
        pager.release();
    } else if (std::exchange(tableGrabOffset, std::nullopt)) {
        Tween::throwProperty(rightTable, Property::X,
                             {.velocity = tableSpeed.speedAt(rightTable.x),
                              .min = RIGHT_TABLE_X - X_OVERLAP,
                              .max = RIGHT_TABLE_X,
                              .minDuration = 0.4,
                              .overshootTolerance = 0.2,
                              .ease = Ease::StrongOut});
    }
}

// ---- The end

void StandingsScreen::onNextRound() {
    // Comes first, so that a second press cannot start the round or the leaving again.
    DynEvent::stopAllContextEventListeners(listenerContext);
    Main& main = *Main::mainObject;
    Tournament& tournament = *Tournament::instance;
    if (tournament.isOver()) {
        // The game menu ends the tournament.
        shouldDestroyTweening = true;
        const bool isOnPodium = tournament.getPlayerPosition() < Tournament::PODIUM_PLACES;
        main.navigateTo(isOnPodium ? Main::PODIUM_SCREEN : Main::GAME_MENU);
        return;
    }
    tournament.initRound();
    Main::playSound(SND_SELECT);
    GameSelectorScreen::targetScreen = GameSelectorScreen::CHALLENGES_TAB;
    main.targetMinigame = tournament.getChallengeId();
    main.initSelectedGame();
}

// Leaving for a round ends the screen at once. After the last round the parts slide out first, and
// the base class's part waits for finishLeaving().
void StandingsScreen::destroyScreen() {
    if (!shouldDestroyTweening) {
        finishLeaving();
        return;
    }
    viewport.visible = pager.dots.visible = pager.leftArrow.visible = pager.rightArrow.visible = false;
    Main::playSound(SND_WHIP_OUT);
    Tween::to(leftTable, SLIDE_SECONDS, {.x = -400, .alpha = 0});
    Tween::to(pager.strip, 0.3, {.y = by(300), .alpha = 0});
    // The button's tween is as long as the strip's and longer than the table's 0.2 seconds, so its
    // end can close the screen.
    Tween::to(startBtn, 0.3,
              {.y = by(300), .alpha = 0, .onComplete = {this, &StandingsScreen::finishLeaving}});
}

void StandingsScreen::finishLeaving() {
    ScreenTemplate::destroyScreen();
}

} // namespace zorvane
