/*
 * Runs the turns shared by the board games: it lays out the board, names the side to move on the
 * sign and moves the scoring side up. `init` leaves the sign hidden below its resting place and
 * `start` brings it in, so they must run in that order. `whoseTurn` decides the sign's text and
 * who gets a point, so a point has to be scored before `passTurn`.
 */
#include "challenges/board_challenge.hpp"

#include "app/main.hpp"
#include "runtime/tween.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {

namespace {

constexpr int PIPE_Y = 740;
constexpr int LONG_BOARD_FRAME = 2;
constexpr double LONG_SCREEN_INDICATOR_LIFT = 150; // points
constexpr double INDICATOR_ENTRY_RISE = 50;
constexpr double RISE_PER_POINT = 15;
constexpr Color PLAYER_GREEN = 0x009900;
constexpr Color OPPONENT_RED = 0x990000;

} // namespace

BoardChallenge::BoardChallenge(std::string_view symbolName, std::string_view boardName)
    : ChallengeSketch(symbolName), board(child(boardName)) {}

void BoardChallenge::init() {
    ChallengeSketch::init();
    faceAcrossPipes(PIPE_Y);
    board.y -= Screen::getAdditionalHeight();
    if (Screen::isScreenReallyLong()) {
        board.gotoAndStop(LONG_BOARD_FRAME);
        turnIndicator.y -= LONG_SCREEN_INDICATOR_LIFT;
    }
    hand.mouseEnabled = hand.mouseChildren = false;
    hand.alpha = 0;
    announceTurn();
    // Saved after the lift for long screens and before the sign is hidden and lowered, because
    // this is the state that the tween in `start` returns it to.
    turnIndicator.saveProperties();
    turnIndicator.alpha = 0;
    turnIndicator.y += INDICATOR_ENTRY_RISE;
}

void BoardChallenge::start() {
    ChallengeSketch::start();
    turnIndicator.tweenToInitialState(0.5, Ease::QuadOut);
    Main::playSound(SND_WHIP_IN);
    addActionListener(MOUSE_DOWN);
}

void BoardChallenge::destroy() {
    ChallengeSketch::destroy();
    turnIndicator.visible = false;
}

void BoardChallenge::passTurn() {
    // The side changes first, since `announceTurn` reads it.
    whoseTurn = otherSide(whoseTurn);
    announceTurn();
    Main::playSound(SND_MOUTH_POP);
}

void BoardChallenge::announceTurn() {
    if (isPlayersTurn()) {
        announce("your turn", PLAYER_GREEN);
    } else {
        announce(std::string(shortNameOf(OPPONENT_SLOT)) + "'s turn", OPPONENT_RED);
    }
}

void BoardChallenge::announce(std::string_view text, Color color) {
    TextField& label = turnIndicator.text("label");
    label.setText(text);
    label.setTextColor(color);
}

void BoardChallenge::scorePoint() {
    addScore(whoseTurn);
    // The member and the pipe move by the same amount in the same time, so the member stays
    // standing on it. Sides count from 1 and the pipes from 0.
    Tween::to(characterOf(whoseTurn), 0.2, {.y = by(-RISE_PER_POINT)});
    Tween::to(*scenario.pipes[whoseTurn - 1], 0.2, {.y = by(-RISE_PER_POINT)});
    Main::playSound(SND_BEST);
}

} // namespace zorvane
