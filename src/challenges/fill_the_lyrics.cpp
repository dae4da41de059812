/*
 * Runs a spelling match as a chain of delayed calls beside a countdown in ticks. init() draws the
 * lyrics and moves the actors out of their places, start() brings them in and shows the title, and
 * enableGame() then opens input and the first word. From there `puzzle` is the gate: onNextRound()
 * fills it, right presses advance it, finishRound() empties it, and presses count only while it
 * holds a word. The opponent has no puzzle: its `_aicounter` runs down in onUpdate(), and each
 * zero plays one letter. Both sides end a word through playKillAnim().
 */
#include "challenges/fill_the_lyrics.hpp"

#include "app/main.hpp"
#include "platform/random.hpp"
#include "toolkit/display_settings.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {

namespace {

const ChallengeClass<FillTheLyricsChallenge> challengeClass(CHALLENGE_FILL_THE_LYRICS);

constexpr int MATCH_TICKS = 3000;
constexpr int TICKS_BETWEEN_WORDS = 30;
constexpr int POINTS_PER_DECOY = 15;

constexpr double SCENE_LIFT = 522; // points
constexpr double LONG_SCREEN_LIFT = 140;
constexpr double ENTRANCE_DISTANCE = 300;
constexpr double MONSTER_RETURN_DISTANCE = 500;
constexpr double REVIVAL_SCALE = 1.3;

constexpr double BOARD_LEFT_X = -800;
constexpr double BOARD_SHOWN_X = -5.5;
constexpr double BOARD_RIGHT_X = 780;

enum FeedbackFrame { RIGHT_MARK = 1, WRONG_MARK = 5 };
constexpr Point FEEDBACK_OFFSET{50, -80}; // from the finger
constexpr double FEEDBACK_RISE = 70;

// From 0 to 1: how briskly the opponent spells, and how early its words end.
constexpr ByMember<double> SKILL{.torvin = 0.3, .wendal = 0.4, .brisco = 0.5, .jorund = 0.2};
constexpr int SHORTEST_AI_WORD = 3; // letters
constexpr int LONGEST_AI_WORD = 6;
constexpr int SHORT_THINK_TICKS = 60;
constexpr int LONG_THINK_TICKS = 120; // up to twice that
// returnRandomBool() is true less often the higher its argument, so at 0.95 about one opponent
// letter in twenty costs a point.
constexpr double SLIP_ABOVE = 0.95;

constexpr AwardGoals WIN_AWARDS{
    {5, ACH_LYRICS_WIN_5},   {10, ACH_LYRICS_WIN_10}, {20, ACH_LYRICS_WIN_20}, {30, ACH_LYRICS_WIN_30},
    {40, ACH_LYRICS_WIN_40}, {50, ACH_LYRICS_WIN_50}, {60, ACH_LYRICS_WIN_60},
};
// Positional, so the order must stay that of the fields named in SKILL.
constexpr ByMember<int> BEATEN_AWARDS{ACH_LYRICS_TORVIN, ACH_LYRICS_WENDAL, ACH_LYRICS_BRISCO,
                                      ACH_LYRICS_JORUND};
constexpr AwardGoals POINT_AWARDS{{45, ACH_LYRICS_NICE_POINTS}, {60, ACH_LYRICS_MANY_POINTS}};
constexpr int MANY_KILLS = 15;

int rivalOf(int slot) {
    return slot == PLAYER_SLOT ? OPPONENT_SLOT : PLAYER_SLOT;
}

// 1 is to the right.
int facingOf(int slot) {
    return slot == PLAYER_SLOT ? 1 : -1;
}

} // namespace

// ---- Set-up

FillTheLyricsChallenge::FillTheLyricsChallenge() : ChallengeSketch("challenges/FillTheLyrics", MATCH_TICKS) {}

void FillTheLyricsChallenge::init() {
    ChallengeSketch::init();
    // Comes before the loop, which copies the members' adjusted heights to the monsters.
    adjustLayout();
    faceEachOther();
    for (const int slot : {PLAYER_SLOT, OPPONENT_SLOT}) {
        Character& member = *charVec[slot];
        // The place in the art is saved before the member is pushed 300 points outwards, the
        // player to the left and the opponent to the right; start() and playKillAnim() both aim at
        // it.
        targetX[slot] = member.x;
        member.x -= facingOf(slot) * ENTRANCE_DISTANCE;

        Enemy& monster = monsterOf(slot);
        monsterX[slot] = monster.x;
        monster.y = member.y;
        monster.setFrameBasedOnSelectedEnemy(Enemy::FACE_LEFT); // both as drawn
        monster.enemyInstance().play();
    }
    charVec[OPPONENT_SLOT]->_aicounter = SHORT_THINK_TICKS;
    feedback.alpha = 0;
    DisplaySettings::disableMouseInteraction(feedback);
    board.x = BOARD_LEFT_X;
    lyrics = Lyrics::draw();
}

// The word area is in the same place on every screen; a long one shows more of the scene above it.
void FillTheLyricsChallenge::adjustLayout() {
    y -= SCENE_LIFT;
    if (!Screen::isScreenLong()) {
        fillHud.y -= LONG_SCREEN_LIFT;
        return;
    }
    y -= LONG_SCREEN_LIFT;
    const double roomBelowScores = Screen::getAdditionalHeight() - LONG_SCREEN_LIFT;
    // The members rise further than the scene, but by no more than the height left over. With 240
    // points of additional height they go up 100, and from 280 on the full 140.
    for (Character* member : charVec) {
        member->y -= std::min(LONG_SCREEN_LIFT, roomBelowScores);
    }
}

void FillTheLyricsChallenge::start() {
    ChallengeSketch::start();
    // showTitle() and onNextRound() read `lyrics` without checking it, so a match without a song
    // must turn off here.
    if (!lyrics) {
        wait(1, {this, &FillTheLyricsChallenge::leaveForWantOfLyrics});
        return;
    }
    Tween::to(player(), 0.3, {.x = targetX[PLAYER_SLOT]});
    Tween::to(*charVec[OPPONENT_SLOT], 0.3, {.x = targetX[OPPONENT_SLOT], .delay = 0.2});
    showTitle();
    // The title board starts to leave at 1.5 seconds and is gone at 1.65. An earlier call would
    // let onNextRound() move the board while that tween still runs.
    Tween::delayedCall(1.7, {this, &FillTheLyricsChallenge::enableGame});
}

void FillTheLyricsChallenge::showTitle() {
    board.text("label").setHtmlText("Drafted Song:\n <font color=\"#006600\">" +
                                    TextField::escape(lyrics->title) + "</font>");
    Clip& cover = board.child("cover");
    // The raw title doubles as a frame label, unlike the escaped one in the text. A song without a
    // frame of its own gets no cover.
    cover.visible = cover.hasLabel(lyrics->title);
    if (cover.visible) {
        cover.gotoAndStop(lyrics->title);
    }
    Tween::to(board, 0.2, {.x = BOARD_SHOWN_X, .onComplete = [] { Main::playSound(SND_BRIGHT); }});
    Tween::to(board, 0.15, {.x = BOARD_RIGHT_X, .delay = 1.5});
}

void FillTheLyricsChallenge::enableGame() {
    addActionListener(ENTER_FRAME);
    addActionListener(TOUCH_EVENTS);
    onNextRound();
}

void FillTheLyricsChallenge::leaveForWantOfLyrics() {
    Main& main = *Main::mainObject;
    main.endTournament();
    main.handleQuit();
    main.showCustomAlert("No lyrics!", "Oops, the song lyrics couldn't be loaded. Please try another game.");
}

// ---- The player's words

// Each finished word moves on to the next part, and after the last the song starts over.
void FillTheLyricsChallenge::onNextRound() {
    // `kills` picks the part, so finishRound() must count the word first. With 4 parts, 5 finished
    // words lead to part 1. The song needs at least one part, as the remainder divides by their
    // number.
    puzzle.emplace(lyrics->parts[kills % lyrics->parts.size()]);
    board.text("label").setHtmlText(puzzle->markup());
    board.x = BOARD_LEFT_X;
    Main::playSound(SND_WHIP_OUT);
    Tween::to(board, 0.2, {.x = BOARD_SHOWN_X});
    // Whole division: 14 points give 0, 15 give 1 and 44 give 2.
    tiles.setLetters(puzzle->word(), score(PLAYER_SIDE) / POINTS_PER_DECOY);
}

void FillTheLyricsChallenge::onTouch(const Event& event) {
    Clip* tile = tiles.tileAt(event.target);
    if (event.type != Event::TOUCH_BEGIN || !tile || !puzzle) {
        return;
    }
    if (LetterTiles::letterOf(*tile) == puzzle->nextLetter()) {
        onRightLetter(*tile);
    } else {
        onWrongLetter(*tile);
    }
    // A mark from the press before may still be rising and fading, and its tween would pull the
    // new one along.
    Tween::killTweensOf(feedback);
    feedback.setPosition(globalToLocal(event.position) + FEEDBACK_OFFSET);
    feedback.alpha = 1;
    Tween::to(feedback, 0.5, {.y = by(-FEEDBACK_RISE), .alpha = 0});
}

void FillTheLyricsChallenge::onRightLetter(Clip& tile) {
    // The letter is revealed first because both the markup and isSolved() depend on it.
    puzzle->revealLetter();
    board.text("label").setHtmlText(puzzle->markup());
    tiles.take(tile);
    feedback.gotoAndStop(RIGHT_MARK);
    addScore(PLAYER_SIDE);
    if (puzzle->isSolved()) {
        finishRound();
    } else {
        Main::playSound(SND_BEST, 1.5);
    }
}

void FillTheLyricsChallenge::onWrongLetter(Clip& tile) {
    // The puzzle does not advance, so the same letter is still wanted after the lost point.
    tiles.refuse(tile, puzzle->nextLetter());
    feedback.gotoAndStop(WRONG_MARK);
    addScore(PLAYER_SIDE, -1);
    Main::playSound(SND_BONK, 0.5);
}

void FillTheLyricsChallenge::finishRound() {
    // Closes the word at once, so that presses during the pause are ignored until onNextRound()
    // opens another.
    puzzle.reset();
    ++kills;
    Main::playSound(SND_BRIGHT);
    Tween::to(board, 0.1, {.x = BOARD_RIGHT_X, .delay = 0.3});
    wait(TICKS_BETWEEN_WORDS, {this, &FillTheLyricsChallenge::onNextRound});
    playKillAnim(PLAYER_SLOT);
}

// ---- The opponent

void FillTheLyricsChallenge::onUpdate() {
    timeUpdate();
    // timeUpdate() runs first, so the opponent gets no letter in the tick that ends the match. The
    // test is for exactly zero: each new count must be at least 1, or the opponent would fall
    // silent.
    if (!isOver() && --charVec[OPPONENT_SLOT]->_aicounter == 0) {
        playOpponentsLetter();
    }
}

void FillTheLyricsChallenge::playOpponentsLetter() {
    const double skill = SKILL[memberIn(OPPONENT_SLOT)];
    double ticksToNext = 0;
    ++_aiAccumulated;
    // Words run from 3 to 6 letters. Brisco, at 0.5, stops after the third letter half of the
    // time, and the sixth ends a word whatever the skill.
    if (_aiAccumulated >= LONGEST_AI_WORD || (_aiAccumulated >= SHORTEST_AI_WORD && Random::next() < skill)) {
        // While the player leads, a second chance to hurry is added. For Torvin, at 0.3, the first
        // draw succeeds in about 70% of cases and the second in 30%, together about 79%.
        const bool hurries = (isPlayerAhead() && returnRandomBool(0.6 - skill)) || Random::next() < skill;
        ticksToNext = hurries ? SHORT_THINK_TICKS : LONG_THINK_TICKS * (1 + Random::next());
        _aiAccumulated = 0;
        playKillAnim(OPPONENT_SLOT);
    } else {
        // Skill shortens only the fixed share: Jorund, at 0.2, waits 24 to 84 ticks and Brisco 15
        // to 75.
        ticksToNext = 30 * (1 - skill) + 60 * Random::next();
    }
    charVec[OPPONENT_SLOT]->_aicounter = static_cast<int>(ticksToNext);
    // The letter that ends a word is scored like the others.
    addScore(OPPONENT_SIDE, returnRandomBool(SLIP_ABOVE) ? -1 : 1);
}

// ---- The monsters

Enemy& FillTheLyricsChallenge::monsterOf(int slot) const {
    return child<Enemy>("enemy" + std::to_string(slot));
}

void FillTheLyricsChallenge::playKillAnim(int killer) {
    charVec[killer]->setMood(Character::MOOD_DETERMINED);
    Tween::to(monsterOf(killer), 0.2, {.x = targetX[rivalOf(killer)]});
    // The burst comes just before the monster's run of 0.2 seconds is over, so it goes off on
    // arrival. The revival follows once both have had time to burst.
    Tween::delayedCall(0.15, {this, &FillTheLyricsChallenge::burstVictimOf, killer});
    Tween::delayedCall(0.8, {this, &FillTheLyricsChallenge::reviveVictimOf, killer});
}

void FillTheLyricsChallenge::burstVictimOf(int killer) {
    monsterOf(killer).destroy();
    charVec[rivalOf(killer)]->playDeathAnim();
}

void FillTheLyricsChallenge::reviveVictimOf(int killer) {
    constexpr double DELAY = 0.1; // seconds

    Enemy& monster = monsterOf(killer);
    monster.reset();
    // Starts 500 points behind its own place, on its owner's side, and slides back in.
    monster.x = monsterX[killer] - facingOf(killer) * MONSTER_RETURN_DISTANCE;
    Tween::to(monster, 0.1, {.x = monsterX[killer], .delay = DELAY});

    Character& victim = *charVec[rivalOf(killer)];
    const int facing = facingOf(rivalOf(killer));
    victim.ressurect();
    victim.setMood(Character::MOOD_WTF);
    // The sign keeps the opponent mirrored: it shrinks from -1.3 to -1, while the player goes from
    // 1.3 to 1.
    victim.scaleX = facing * REVIVAL_SCALE;
    victim.scaleY = REVIVAL_SCALE;
    victim.alpha = 0;
    Tween::to(victim, 0.1, {.alpha = 1, .delay = DELAY});
    Tween::to(victim, 0.2, {.scaleX = facing, .scaleY = 1, .ease = Ease::BounceOut, .delay = DELAY});
}

// ---- The end

void FillTheLyricsChallenge::onGameOver() {
    for (const int slot : {PLAYER_SLOT, OPPONENT_SLOT}) {
        monsterOf(slot).visible = false;
        // It may be in the middle of its revival.
        charVec[slot]->scaleX = facingOf(slot);
        charVec[slot]->scaleY = 1;
    }
    board.visible = feedback.visible = false;
    tiles.hide();
    ChallengeSketch::onGameOver();
}

ResultLines FillTheLyricsChallenge::resultLines() const {
    return {winnerLine(60), scoreLine("Points", 1), countLine("Kills", kills, 1)};
}

void FillTheLyricsChallenge::checkAchievements() const {
    // Wins, points and kills count after a lost match too; only the award for the beaten member
    // needs a lead.
    grantReachedGoals(totalWins(), WIN_AWARDS);
    awardIf(isPlayerAhead(), BEATEN_AWARDS[memberIn(OPPONENT_SLOT)]);
    grantReachedGoals(score(PLAYER_SIDE), POINT_AWARDS);
    awardIf(kills >= MANY_KILLS, ACH_LYRICS_MANY_KILLS);
}

} // namespace zorvane
