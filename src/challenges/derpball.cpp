/*
 * Plays a two-a-side ball match in a physics world, with the player and the partner defending the
 * left end. A tick steps the world, adjusts each character's jump state and speed, lets the
 * computer players decide, moves the ball's clip and checks for a goal. Swipes and computer
 * decisions both end in thrust, which sets a body's velocity. Two fields gate them: _canJump,
 * which contacts and updateCharacterState restore, and _aicounter, a wait in ticks. A goal removes
 * the ball and creates another.
 */
#include "challenges/derpball.hpp"

#include "app/main.hpp"
#include "platform/random.hpp"
#include "runtime/stage.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {

namespace {

const ChallengeClass<DerpballChallenge> challengeClass(CHALLENGE_DERPBALL);

constexpr int MATCH_TICKS = 3000;
constexpr double GRAVITY = 4000; // points a second squared
constexpr Rect DIVIDER{380, -2000, 8, 2885};
constexpr double STANDING_Y = 849;

constexpr Material RUBBER{.elasticity = 0.2, .density = 2};
constexpr double BOUNCE_IMPULSE = 15000;
constexpr double DROP_Y = 176;
constexpr double FIRST_DROP_X = 394;
constexpr double LEFT_DROP_X = 374;
constexpr double RIGHT_DROP_X = 440;

constexpr double MIN_SIDEWAYS_SWIPE = 20; // points
constexpr double MIN_UPWARD_SWIPE = 10;
constexpr int SWIPE_COOLDOWN_TICKS = 30;

// Leaps, in points a second.
constexpr double MIN_RUN = 300;
constexpr double RUN_RANGE = 1000;
constexpr double OVERDONE_RUN = 800; // of a swipe that asks for more than there is
constexpr double MIN_RISE = 700;
constexpr double RISE_RANGE = 2000;
constexpr double RUN_PER_POINT = RUN_RANGE / 360;
constexpr double RISE_PER_POINT = 3.75;
// What is left of a leap after its first tick.
constexpr double MAX_RUN = 900;
constexpr double MAX_RISE = 1800;

constexpr double OPPONENTS_HIGHEST_TAKE_OFF_Y = 200;
constexpr int PATIENCE_TICKS = 180; // after which the partner of an idle player slacks too
constexpr int SLACKING_TICKS = 60;

constexpr AwardGoals WIN_AWARDS{
    {5, ACH_DERPBALL_WIN_5},   {10, ACH_DERPBALL_WIN_10}, {25, ACH_DERPBALL_WIN_25},
    {40, ACH_DERPBALL_WIN_40}, {60, ACH_DERPBALL_WIN_60},
};
constexpr ByMember<int> PARTNER_AWARDS{ACH_DERPBALL_TORVIN, ACH_DERPBALL_WENDAL, ACH_DERPBALL_BRISCO,
                                       ACH_DERPBALL_JORUND};
constexpr ByMember<int> DERBY_MATES{Character::JORUND, Character::BRISCO, Character::WENDAL,
                                    Character::TORVIN};
constexpr AwardGoals LEAD_AWARDS{{5, ACH_DERPBALL_DIFFERENCE_SMALL}, {10, ACH_DERPBALL_DIFFERENCE_BIG}};
constexpr AwardGoals POINT_AWARDS{{10, ACH_DERPBALL_SCORE_MANY}, {16, ACH_DERPBALL_SCORE_A_LOT}};

// The second argument is a width, not an upper limit: randomFrom(30, 60) gives about 30 to 90. The
// fraction is cut off.
int randomFrom(double least, double range) {
    return static_cast<int>(least + range * Random::next());
}

} // namespace

// ---- Set-up

DerpballChallenge::DerpballChallenge() : PhysicsChallenge("challenges/Derpball", MATCH_TICKS, GRAVITY) {}

void DerpballChallenge::init() {
    PhysicsChallenge::init();
    setPoses(Character::IDLE_FRAME);
    faceEachOther();
    for (Character* character : charVec) {
        character->_canJump = true;
        character->_aicounter = character == &player() ? 0 : randomFrom(30, 60);
    }
    adjustHeightForBigScreens();
    child("pipe").gotoAndStop(SharedInterface::getSelectedItem(OBSTACLES) + 1);

    createListeners();
    addGround(Stage::WIDTH);
    enclose(0, Stage::WIDTH);
    addStaticBox(DIVIDER, Collision::WALL);
    createCharacterShapes(BOUNCY_WALKER);
    createBall();
}

void DerpballChallenge::createListeners() {
    using namespace Collision;
    trackBallTouches();
    keepBallsBouncing(BOUNCE_IMPULSE);
    space.onBegin(CHARACTER, FLOOR, {this, &DerpballChallenge::land});
    space.onEnd(CHARACTER, FLOOR, {this, &DerpballChallenge::takeOff});
    space.onBegin(CHARACTER, CHARACTER, {this, &DerpballChallenge::meet});
    // The divider is a wall too, so the ball crosses it while the characters stay in their halves.
    space.passThrough(BALL, WALL);
}

void DerpballChallenge::start() {
    PhysicsChallenge::start();
    for (const Input kind : {ENTER_FRAME, MOUSE_DOWN, MOUSE_UP}) {
        addActionListener(kind);
    }
}

// It drops into the half of the side that conceded.
void DerpballChallenge::createBall() {
    const double dropX = lastScorer == PLAYER_SIDE     ? RIGHT_DROP_X
                         : lastScorer == OPPONENT_SIDE ? LEFT_DROP_X
                                                       : FIRST_DROP_X;
    ball = createBallBody({dropX, DROP_Y}, RUBBER);
    // Places the clip at once, because the computer players aim at the clip and not at the body.
    updateObject(ball, ballClip);
}

// ---- The tick

void DerpballChallenge::onUpdate() {
    space.step();
    // The ball's clip moves after this loop, so the computer players aim at where the ball was a
    // tick ago.
    for (int slot = 0; slot < slotCount(); ++slot) {
        updateCharacter(*charVec[slot]);
        updateCharacterState(slot);
        if (slot != PLAYER_SLOT) {
            updateAI(slot);
        } else if (player()._aicounter > 0) {
            --player()._aicounter;
        }
    }
    ++inertiaCount;
    updateObject(ball, ballClip);
    updateScore();
    timeUpdate();
}

void DerpballChallenge::updateCharacterState(int slot) {
    Character& character = *charVec[slot];
    Body& body = *character.physicalBody;
    const bool isStanding = character.y >= STANDING_Y;
    const bool isRising = !isStanding && body.velocity().y < 0;
    character.gotoAndStop(isRising ? Character::DERP_FRAME : Character::IDLE_FRAME);
    // Only the player can leap again in mid-air.
    if (isStanding || (slot == PLAYER_SLOT && !isRising)) {
        character._canJump = true;
    }
    // Above the screen it may rise no further. Its fall is left alone: the world moves a body before it
    // pulls on it, so a body held still at every tick would hang there for good.
    const bool isAboveScreen = character.y < Main::mainObject->getTopBarHomeY();
    // The world has already moved the body once at the leap's full speed by now: a run of 1300
    // lasts for one step and is then cut to 900.
    limitVelocity(body, MAX_RUN, isAboveScreen ? 0 : MAX_RISE);
}

// A goal counts once the ball's centre is more than a radius past a side. Leaving on the right
// scores for the player's side, on the left for the opponents. lastScorer has to be set before
// createBall, which picks the drop point from it.
void DerpballChallenge::updateScore() {
    if (ballClip.x >= -BALL_RADIUS && ballClip.x <= Stage::WIDTH + BALL_RADIUS) {
        return;
    }
    if (ball->lastTouch >= 0) {
        charVec[ball->lastTouch]->setMood(Character::MOOD_WTF);
    }
    Main::playSound(SND_BEST);
    lastScorer = ballClip.x > 0 ? PLAYER_SIDE : OPPONENT_SIDE;
    addScore(lastScorer);
    space.remove(*ball);
    createBall();
}

// Replaces the velocity instead of adding to it, so a leap in mid-air cancels the fall. The next
// wait is about 20 to 40 ticks for the partner and 20 to 80 for the opponents; onClickUp
// overwrites the player's.
void DerpballChallenge::thrust(int slot, Point velocity) {
    Character& character = *charVec[slot];
    face(character, velocity.x < -1 ? LEFT_END : RIGHT_END);
    character._aicounter = randomFrom(20, slot == PARTNER_SLOT ? 20 : 60);
    character._canJump = false;
    character.physicalBody->setVelocity(velocity);
}

void DerpballChallenge::land(const Fixture& fixture, const Fixture&) {
    Character& character = characterOf(fixture);
    character._canJump = true;
    if (&character == &player()) {
        // Landing ends the cooldown, so the player can leap again straight away.
        character._aicounter = 0;
    }
    character.setMood(isLeading(fixture.body.index) ? Character::MOOD_HAPPY : Character::MOOD_SCARED);
    // Drops the vertical speed so that the landing does not turn into a bounce, and keeps the run.
    fixture.body.setVelocity({fixture.body.velocity().x, 0});
}

void DerpballChallenge::takeOff(const Fixture& character, const Fixture&) {
    characterOf(character)._canJump = false;
    characterOf(character).setMood(Character::MOOD_DETERMINED);
    Main::playSound(SND_CHANGE, 0.3);
}

void DerpballChallenge::meet(const Fixture& first, const Fixture& second) {
    characterOf(first)._canJump = characterOf(second)._canJump = true;
}

// ---- Swipes

void DerpballChallenge::onClickDown(const Event& event) {
    swipeStart = event.position;
}

void DerpballChallenge::onClickUp(const Event& event) {
    // Reset before the cooldown check, so even a swipe that comes too early tells the partner that
    // the player is active.
    inertiaCount = 0;
    if (player()._aicounter > 0) {
        return;
    }
    const Point leap = leapFor(event.position - swipeStart);
    for (const double speed : {leap.x, leap.y}) {
        if (speed != 0) {
            Main::playSound(SND_WHIP_IN, 0.5);
        }
    }
    if (player()._canJump) {
        thrust(PLAYER_SLOT, leap);
    }
    // Replaces the wait drawn by thrust, and applies even if no leap was possible.
    player()._aicounter = SWIPE_COOLDOWN_TICKS;
    tutorial.removeFromParent();
}

// Turns a swipe into a velocity, each axis on its own and zero unless it passes its threshold. A
// swipe of 100 across and 200 up gives a run of 300 + 277 = 577 and a rise of 700 + 750 = 1450.
// Beyond 360 across the run would pass 1300 and falls to 800, less than 200 across gives, whereas
// the rise just stops at 2700. Y grows downwards, so a rise is negative.
Point DerpballChallenge::leapFor(Point swipe) {
    const double across = std::trunc(std::abs(swipe.x));
    const double up = std::trunc(-swipe.y);
    Point leap;
    if (across > MIN_SIDEWAYS_SWIPE) {
        const double run = std::trunc(MIN_RUN + RUN_PER_POINT * across);
        leap.x = std::copysign(run > MIN_RUN + RUN_RANGE ? OVERDONE_RUN : run, swipe.x);
    }
    if (up > MIN_UPWARD_SWIPE) {
        leap.y = -std::trunc(MIN_RISE + std::min(RISE_PER_POINT * up, RISE_RANGE));
    }
    return leap;
}

// ---- The computer players

void DerpballChallenge::updateAI(int slot) {
    Character& character = *charVec[slot];
    // The wait stands still while the character cannot jump and resumes once it can.
    if (!character._canJump) {
        return;
    }
    const bool isPartner = slot == PARTNER_SLOT;
    // Drawn again whenever the wait has run out, so the partner of an idle player leaps less often
    // but does not stop.
    if (isPartner && inertiaCount >= PATIENCE_TICKS && character._aicounter <= 0 && returnRandomBool()) {
        character._aicounter += SLACKING_TICKS;
    }
    // A character that is too high lets the counter go below zero and leaps as soon as it is low
    // enough.
    if (character._aicounter <= 0 && character.y > (isPartner ? 0 : OPPONENTS_HIGHEST_TAKE_OFF_Y)) {
        thrust(slot, chooseLeap(slot));
    } else {
        --character._aicounter;
    }
}

// Towards the ball, at any strength. Going back for a low ball, the partner leaps high to clear it. Right
// under the ball each goes back towards its own end.
Point DerpballChallenge::chooseLeap(int slot) const {
    const double x = charVec[slot]->x;
    const bool isRightward = slot == PARTNER_SLOT ? x < ballClip.x : x <= ballClip.x;
    const double towards = isRightward ? RIGHT_END : LEFT_END;
    const double run = towards * randomFrom(MIN_RUN, RUN_RANGE);
    if (slot == PARTNER_SLOT && run < 0) {
        // A ball at y 500 gives a rise of 700 + 1000 = 1700. A ball above y 0 counts as 0, so the
        // rise is at least 700.
        return {run, -MIN_RISE - 2 * std::max(ballClip.y, 0.0)};
    }
    return {run, -1.0 * randomFrom(MIN_RISE, RISE_RANGE)};
}

// ---- The end

void DerpballChallenge::onGameOver() {
    tutorial.removeFromParent();
    PhysicsChallenge::onGameOver();
}

ResultLines DerpballChallenge::resultLines() const {
    return {winnerLine(80), scoreLine("Points", 2), differenceLine(5)};
}

void DerpballChallenge::checkAchievements() const {
    grantReachedGoals(totalWins(), WIN_AWARDS);
    // Apart from those for total wins, the awards need the player's side to be ahead.
    if (isPlayerAhead()) {
        award(PARTNER_AWARDS[memberIn(PARTNER_SLOT)]);
        awardIf(DERBY_MATES[memberIn(PLAYER_SLOT)] == memberIn(PARTNER_SLOT), ACH_DERPBALL_DERBY);
        grantReachedGoals(lead(), LEAD_AWARDS);
        awardIf(score(OPPONENT_SIDE) == 0, ACH_DERPBALL_PERFECT);
        grantReachedGoals(score(PLAYER_SIDE), POINT_AWARDS);
    }
}

} // namespace zorvane
