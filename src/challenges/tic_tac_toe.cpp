/*
 * Plays a match of six rounds on a board of nine tiles. A click or the computer's choice ends in
 * `place`, whose tile animation leads to `onTilePlaced`; that scores a line, calls a tie or passes
 * the turn. A finished round runs through `resetField` to `handleRoundOver`, which opens the next
 * round or ends the match. The steps are linked by animation callbacks, and `canPlace` and
 * `whoseTurn` decide whether a click counts in between. `whoseTurn` must stay on the side that has
 * just marked until the move is scored.
 */
#include "challenges/tic_tac_toe.hpp"

#include "app/main.hpp"
#include "toolkit/sequence_max.hpp"

namespace zorvane {

namespace {

const ChallengeClass<TicTacToeChallenge> challengeClass(CHALLENGE_TICTACTOE);

constexpr int totalRounds = 6;
constexpr int BLANK_FRAME = 1; // the marks follow, by side
constexpr double INDICATOR_BELOW_SCREEN_Y = 1100;
constexpr double FADE_SECONDS = 0.3;
constexpr double CHAIN_GROWTH = 0.2; // in scale
constexpr Color TIE_BLACK = 0x000000;
// The share of a member's moves that are not made at random.
constexpr ByMember<double> CARE{.torvin = 0.9, .wendal = 0.95, .brisco = 0.85, .jorund = 0.75};

constexpr int SCARY_ROW = 2; // lines
constexpr int AWARDED_ROW = 3;
constexpr AwardGoals WIN_AWARDS{{10, ACH_WIN_TTT_10},
                                {50, ACH_WIN_TTT_50},
                                {25, ACH_WIN_25_TICTACTOE},
                                {70, ACH_WIN_70_TICTACTOE},
                                {90, ACH_WIN_90_TICTACTOE}};
constexpr ByMember<int> OPPONENT_AWARDS{ACH_WIN_TTT_TORVIN, ACH_WIN_TTT_WENDAL, ACH_WIN_TTT_BRISCO,
                                        ACH_WIN_TTT_JORUND};

} // namespace

// ---- Set-up

TicTacToeChallenge::TicTacToeChallenge() : BoardChallenge("challenges/TicTacToe", "tiles") {}

void TicTacToeChallenge::init() {
    BoardChallenge::init();
    // The board's legs stand behind the pipes and the ground.
    scenario.addChildAt(&board, scenario.getChildIndex(*scenario.pipes.front()));
    initGame();
}

// Raises `round` before showing it, so the first call reads "ROUND 1/6". The alpha is restored
// here because `resetField` leaves the faded tiles at 0. The turn and the streak in `row` carry
// over.
void TicTacToeChallenge::initGame() {
    grid = {};
    board.text("label").setText("ROUND " + std::to_string(++round) + "/" + std::to_string(totalRounds));
    for (int cell = 0; cell < TicTacToeGrid::CELLS; ++cell) {
        tile(cell).gotoAndStop(BLANK_FRAME);
        tile(cell).alpha = 1;
    }
}

// ---- A move

void TicTacToeChallenge::switchTurn() {
    passTurn();
    // A slide that is still running would go on moving the indicator after its y is set below.
    Tween::killTweensOf(turnIndicator);
    turnIndicator.y = INDICATOR_BELOW_SCREEN_Y;
    turnIndicator.tweenToInitialState(0.2, Ease::QuadOut);
    // Set on the computer's turn too; there `isPlayersTurn` is what holds clicks back.
    canPlace = true;
    if (!isPlayersTurn()) {
        handleAI();
    }
}

void TicTacToeChallenge::onClickDown(const Event& event) {
    for (const int cell : grid.blankCells()) {
        // `place` clears `canPlace`, so one click marks one cell at most, and further clicks wait
        // for the next turn.
        if (canPlace && isPlayersTurn() && event.target == &tile(cell)) {
            place(cell);
        }
    }
}

void TicTacToeChallenge::handleAI() {
    // The cell is chosen before the hand sets off. The grid cannot change meanwhile, as clicks are
    // ignored on this turn.
    const int target = grid.chooseCell(CARE[memberIn(OPPONENT_SLOT)]);
    const auto aiSequence = make<SequenceMax>();
    aiSequence->pushAction(hand, 0.2, {.scale = 0.8}, {.alpha = 1});
    aiSequence->breakStep();
    // The mark is made by the callback of this step, when the hand has reached the tile; the hand
    // then lifts and fades.
    aiSequence->pushAction(hand, 0.3, {}, {.x = tile(target).x, .y = tile(target).y}, {},
                           {this, &TicTacToeChallenge::place, target});
    aiSequence->breakStep();
    aiSequence->pushAction(hand, 0.3, {}, {.scale = 1});
    aiSequence->breakStep();
    aiSequence->pushAction(hand, 0.2, {}, {.alpha = 0});
    board.addChild(&hand);
    aiSequence->play();
}

void TicTacToeChallenge::place(int cell) {
    canPlace = false;
    // The grid is written before the animation starts, so `onTilePlaced` already finds the new
    // mark in it.
    grid.matrix[cell] = whoseTurn;
    // The side's number is the offset from the blank frame: side 1 shows frame 2.
    tile(cell).gotoAndStop(BLANK_FRAME + whoseTurn);
    SequenceMax::pushActionAndPlay(tile(cell), 0.3, {.scale = by(-0.5)},
                                   {.scale = ORIGINAL_VALUE, .ease = Ease::BackOut}, {SND_MOUTH_POP},
                                   {this, &TicTacToeChallenge::onTilePlaced});
    Main::playSound(SND_SIZE_CHANGE);
}

void TicTacToeChallenge::onTilePlaced() {
    const std::vector<TicTacToeGrid::Chain> chains = grid.completedChains();
    if (!chains.empty()) {
        // One mark can finish two lines, and each scores a point. Only the last line found gets
        // the flourish; tiles of the other fade with the rest of the board.
        for (std::size_t i = 0; i < chains.size(); ++i) {
            scoreChain();
        }
        const auto flourish = make<SequenceMax>();
        for (const int cell : chains.back()) {
            flourish->pushAction(tile(cell), FADE_SECONDS, {}, {.scale = by(CHAIN_GROWTH), .alpha = 0});
        }
        flourish->onFinishCall = {this, &TicTacToeChallenge::resetField};
        flourish->play();
    } else if (grid.blankCells().empty()) {
        announce("TIE!", TIE_BLACK);
        Main::playSound(SND_DUMP);
        resetField();
    } else {
        switchTurn();
    }
}

// ---- The end of a round

void TicTacToeChallenge::scoreChain() {
    scorePoint();
    // Runs after the point is added, so `getWinner` takes it into account. A scorer who is still
    // not in the lead looks determined instead of happy.
    for (const int side : {PLAYER_SIDE, OPPONENT_SIDE}) {
        characterOf(side).setMood(side == getWinner() ? Character::MOOD_HAPPY
                                  : side == whoseTurn ? Character::MOOD_DETERMINED
                                                      : Character::MOOD_WTF);
    }
    // `whoseTurn` is still the side that completed the line. A tied round never gets here, so it
    // does not break the streak.
    row = isPlayersTurn() ? row + 1 : 0;
    // Tested after every single line, so a double line that takes `row` from 2 to 4 still passes
    // through 3.
    hasRow = hasRow || row == AWARDED_ROW;
    if (row >= SCARY_ROW) {
        // Comes after the loop, to replace the mood that the loop gave the opponent.
        characterOf(OPPONENT_SIDE).setMood(Character::MOOD_SCARED);
    }
}

void TicTacToeChallenge::resetField() {
    const auto wipe = make<SequenceMax>();
    for (int cell = 0; cell < TicTacToeGrid::CELLS; ++cell) {
        // An alpha of 0 marks the tiles of the flourish, so this has to run after it has finished.
        // After a tie no tile is at 0 and all nine fade.
        if (tile(cell).alpha == 0) {
            // The line's tiles come back blank at once, while the rest of the board fades.
            tile(cell).setScale(tile(cell).scaleX - CHAIN_GROWTH);
            tile(cell).alpha = 1;
            tile(cell).gotoAndStop(BLANK_FRAME);
        } else {
            wipe->pushAction(tile(cell), FADE_SECONDS, {}, {.alpha = 0});
        }
    }
    wipe->onFinishCall = {this, &TicTacToeChallenge::handleRoundOver};
    wipe->play();
}

void TicTacToeChallenge::handleRoundOver() {
    // `round` counts the round just played: after the fifth, 5 < 6 starts another, and after the
    // sixth the match ends.
    if (round < totalRounds) {
        initGame();
        switchTurn();
    } else {
        onGameOver();
    }
}

// ---- The end

ResultLines TicTacToeChallenge::resultLines() const {
    return {winnerLine(50), scoreLine("Points", 10), differenceLine(10)};
}

void TicTacToeChallenge::checkAchievements() const {
    grantReachedGoals(totalWins(), WIN_AWARDS);
    if (isPlayerAhead()) {
        award(OPPONENT_AWARDS[memberIn(OPPONENT_SLOT)]);
        awardIf(lead() == 6, ACH_WIN_TTT_6_0);
        // Tied rounds do not matter here, just that the opponent has no points.
        awardIf(score(OPPONENT_SIDE) == 0, ACH_WIN_TTT_NO_LOSE);
        awardIf(lead() >= 4, ACH_WIN_TTT_4_POINTS);
        awardIf(hasRow, ACH_WIN_3_ROUNDS_ROW);
    }
}

} // namespace zorvane
