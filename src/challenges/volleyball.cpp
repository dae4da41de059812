/*
 * Runs a ball game over a net on a physics space, up to ten points. A rally goes from `createBall`
 * through `activateBall` to `destroyBall`, and `checkRound` then serves again or ends the match.
 * Each tick steps the physics, copies the bodies to their clips, lets the computer set its
 * controls and turns both members' controls into impulses. `ball` is null from the end of a rally
 * to the next serve, and code that runs every tick must allow for that. `lastTouch` links the
 * ball's hits to the moods and to the monster kills.
 */
#include "challenges/volleyball.hpp"

#include "app/main.hpp"
#include "platform/clock.hpp"
#include "runtime/stage.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {

namespace {

const ChallengeClass<VolleyBallChallenge> challengeClass(CHALLENGE_VOLLEYBALL);

constexpr int WINNING_SCORE = 10;
constexpr double GRAVITY = 5000; // points a second squared
// A jumping member and a falling ball close in by more than the ball's radius in a tick.
constexpr int STEP_SLICES = 8;
constexpr double CENTER_LINE = Stage::WIDTH / 2;
constexpr int NET_X = 399;
constexpr int NET_TOP = 600;
constexpr double ARROW_DROP = 135; // points below the top of the screen
constexpr CrossingMonster::Route MONSTER_ROUTE{.fieldWidth = Stage::WIDTH, .waitTicks = 240, .seconds = 3};

constexpr double FADE_IN_SECONDS = 0.3;
constexpr double FADE_OUT_SECONDS = 0.2;
constexpr double SERVE_IMPULSE = 100;
constexpr double DROP_SERVE_IMPULSE = -2.5;
constexpr double GROUNDED_BALL_Y = 824;

// A ball can rest on the net, or bounce straight up and down on a head for ever. It is then tossed sideways.
constexpr double LINGER_REACH = 40; // points to either side
constexpr int MAX_LINGER_TICKS = 90;
constexpr double HIGHEST_TOSS_Y = 480;
constexpr Point TOSS{350, -1500}; // points a second

constexpr double AIRBORNE_Y = 840;
constexpr double RUN_IMPULSE = 1000; // each tick
constexpr double JUMP_IMPULSE = 13000;

constexpr int WANDER_TICKS = 120;
constexpr int LAPSE_CHECK_TICKS = 10;
constexpr int LAPSE_TICKS = 100;
constexpr double CHASE_SLACK = 5; // points
// The chance of getting through a check without a lapse.
constexpr ByMember<double> CONCENTRATION{.torvin = 0.92, .wendal = 0.96, .brisco = 1, .jorund = 1};

constexpr AwardGoals WIN_AWARDS{
    {10, ACH_WIN_10_VOLLEY},     {50, ACH_WIN_50_VOLLEY},     {5, ACH_WIN_5_VOLLEYBALL},
    {15, ACH_WIN_15_VOLLEYBALL}, {25, ACH_WIN_25_VOLLEYBALL}, {40, ACH_WIN_40_VOLLEYBALL},
    {70, ACH_WIN_70_VOLLEYBALL},
};
constexpr ByMember<int> OPPONENT_AWARDS{ACH_WIN_VOLLEY_TORVIN, ACH_WIN_VOLLEY_WENDAL, ACH_WIN_VOLLEY_BRISCO,
                                        ACH_WIN_VOLLEY_JORUND};

// There is no limit at the top: a ball high above the screen stays in play, and the arrow shows
// where it is.
bool isLost(Point ball) {
    return ball.x < -50 || ball.x > 800 || ball.y > 1500;
}

} // namespace

// ---- Set-up

VolleyBallChallenge::VolleyBallChallenge() : PhysicsChallenge("challenges/Volleyball", UNTIMED, GRAVITY) {}

void VolleyBallChallenge::init() {
    PhysicsChallenge::init();
    setPoses(Character::IDLE_FRAME);
    faceEachOther();
    // The pipe has to exist before `createNet`, which takes the net's width from it.
    scenario.addPipe(1, 0, NET_TOP, NET_TOP, NET_X);
    adjustHeightForBigScreens();
    arrow.y = Main::mainObject->getTopBarHomeY() + ARROW_DROP - y;

    Enemy& enemy = child<Enemy>("enemy");
    enemy.y -= Screen::getAdditionalHeight() / 2;
    monster = make<CrossingMonster>(enemy, MONSTER_ROUTE);

    space.onBegin(Collision::BALL, Collision::CHARACTER, {this, &VolleyBallChallenge::onBallHit});
    space.onBegin(Collision::BALL, Collision::FLOOR, {this, &VolleyBallChallenge::onBallGrounded});
    addGround(Stage::WIDTH);
    enclose(0, Stage::WIDTH);
    createNet();
    createCharacterShapes();
    createBall();
}

// Only the ball may pass above it: a member boosted onto the net would count as airborne, and never get down.
void VolleyBallChallenge::createNet() {
    const double netWidth = scenario.pipes.front()->width();
    // A solid box from the net's top to the ground, for ball and members alike.
    addStaticBox({NET_X - netWidth / 2, NET_TOP, netWidth, GROUND_Y - NET_TOP});
    // A second box over the full height stops the members above the net as well.
    addStaticBox({NET_X - netWidth / 2, 0, netWidth, GROUND_Y}, Collision::GOAL);
    space.passThrough(Collision::BALL, Collision::GOAL);
}

void VolleyBallChallenge::start() {
    PhysicsChallenge::start();
    addActionListener(ENTER_FRAME);
}

// ---- From serve to serve

void VolleyBallChallenge::createBall() {
    ball = createBallBody(serveSpot, ballMaterial);
    // Holds the ball at the serving spot until the fade-in ends and `activateBall` releases it.
    ball->setFrozen(true);
    // Moves the clip to the new body at once, so that it does not fade in where the last rally
    // ended.
    updateObject(ball, ballClip);
    // Nobody has touched this ball yet, so it cannot burst the monster until someone does.
    lastTouch = -1;
    lingerTicks = 0;
    Main::playSound(SND_SIZE_CHANGE);
    ballClip.alpha = 0;
    Tween::to(ballClip, FADE_IN_SECONDS,
              {.alpha = 1, .onComplete = {this, &VolleyBallChallenge::activateBall}});
}

void VolleyBallChallenge::activateBall() {
    ball->setFrozen(false);
    double push = returnRandomBool() ? SERVE_IMPULSE : -SERVE_IMPULSE;
    // While the flag is set, a push to the right, the opponent's half, is swapped for a very
    // slight one to the left, and the flag is cleared.
    if (push > 0 && wasLastDumpedOnOpponent) {
        push = DROP_SERVE_IMPULSE;
        wasLastDumpedOnOpponent = false;
    } else if (returnRandomBool(0.3)) {
        wasLastDumpedOnOpponent = true;
    }
    if (returnRandomBool(0.05)) {
        ball->applyImpulse({push, 0});
    }
}

void VolleyBallChallenge::destroyBall() {
    space.remove(*ball);
    // From here on the tick skips the ball, and the clip stays where it is while it fades.
    ball = nullptr;
    arrow.visible = false;
    Tween::to(ballClip, FADE_OUT_SECONDS,
              {.alpha = 0, .onComplete = {this, &VolleyBallChallenge::checkRound}});
}

// Also reached when the ball was lost outside the court. No point was added then, so the rally is
// simply served again.
void VolleyBallChallenge::checkRound() {
    if (score(getWinner()) >= WINNING_SCORE) {
        onGameOver();
    } else {
        createBall();
    }
}

// ---- The tick

void VolleyBallChallenge::onUpdate() {
    space.step(STEP_SLICES);
    // A landing during the step above may already have removed the ball.
    if (ball) {
        updateBall();
    }
    for (Character* character : charVec) {
        updateCharacter(*character);
    }
    // Runs after the bodies' positions are copied and before the controls are used, so that the
    // computer reacts to this tick's positions within the same tick.
    updateAI();
    for (Character* character : charVec) {
        handleMovement(*character);
    }
    updateEnemy();
}

void VolleyBallChallenge::updateBall() {
    updateObject(ball, ballClip);
    // y grows downwards, so this is a ball above the arrow.
    arrow.visible = ballClip.y < arrow.y;
    arrow.x = ballClip.x;
    if (isLost(ball->position())) {
        destroyBall();
    } else {
        keepBallMoving();
    }
}

void VolleyBallChallenge::keepBallMoving() {
    // A ball at rest can still show the speed that gravity adds in one tick; only a higher speed
    // counts as falling.
    const bool isFalling = ball->velocity().y > GRAVITY / TICKS_PER_SECOND;
    // `lingerX` stays put while the ball is within reach, so a slow drift also counts as lingering
    // until it exceeds 40 points. With `lingerX` at 300, a ball at 335 keeps the count going and
    // one at 341 restarts it.
    if (std::abs(ballClip.x - lingerX) > LINGER_REACH) {
        lingerX = ballClip.x;
        // If the ball is too high or falling when the limit is passed, the count goes on and the
        // toss comes on the first tick that allows it.
        lingerTicks = 0;
    } else if (++lingerTicks > MAX_LINGER_TICKS && ballClip.y > HIGHEST_TOSS_Y && !isFalling) {
        // The toss goes towards the net from either half. The smaller y is the faster rise: a ball
        // at rest gets -1500, while one already at -2000 keeps its speed.
        ball->setVelocity({ballClip.x < NET_X ? TOSS.x : -TOSS.x, std::min(ball->velocity().y, TOSS.y)});
        lingerTicks = 0;
    }
}

void VolleyBallChallenge::updateEnemy() {
    monster->update();
    // Either member's ball can burst the monster, but only a last touch by the player adds a kill.
    if (lastTouch >= 0 && monster->isHitBy(ballClip)) {
        monster->burst();
        kills += lastTouch == PLAYER_SLOT;
    }
}

// Nobody can steer in the air.
void VolleyBallChallenge::handleMovement(Character& character) {
    Body& body = *character.physicalBody;
    // Leaves before the run and jump impulses, so a member in the air keeps the course of the
    // take-off.
    if (character.y < AIRBORNE_Y) {
        character.gotoAndStop(body.velocity().y < 0 ? Character::JUMP_FRAME : Character::IDLE_FRAME);
        return;
    }
    const int run = direction(character._left, character._right);
    body.applyImpulse({run * RUN_IMPULSE, 0});
    face(character, run);
    if (character._up) {
        // Clears any remaining vertical speed first, so that every jump starts equally fast.
        body.setVelocity({body.velocity().x, 0});
        body.applyImpulse({0, -JUMP_IMPULSE});
        Main::playSound(SND_CHANGE);
    }

    const bool isMoving = std::abs(body.velocity().x) >= 1;
    // After landing the jump pose is replaced first, even for a running member, so that the walk
    // does not start from it.
    if (!isMoving || character.currentFrame() == Character::JUMP_FRAME) {
        character.gotoAndStop(Character::IDLE_FRAME);
    }
    if (isMoving) {
        character.walkAnim();
    }
}

void VolleyBallChallenge::onBallHit(const Fixture&, const Fixture& character) {
    const int slot = character.body.index;
    // Must come before `lastTouch` is updated, as it compares this touch with the previous one.
    // Two touches in a row look determined; the first after a serve never does.
    charVec[slot]->setMood(lastTouch == slot ? Character::MOOD_DETERMINED : Character::MOOD_WTF);
    lastTouch = slot;
    Main::playSound(SND_HIT);
}

void VolleyBallChallenge::onBallGrounded() {
    // The opponent defends the right half, so a ball that lands there scores for the player.
    const int scorer = ballClip.x > CENTER_LINE ? PLAYER_SIDE : OPPONENT_SIDE;
    addScore(scorer);
    for (int slot = 0; slot < slotCount(); ++slot) {
        charVec[slot]->setMood(sideOf(slot) == scorer ? Character::MOOD_HAPPY : Character::MOOD_SCARED);
    }
    // The clip is no longer updated once the ball is gone, so it is set down on the ground here.
    ballClip.y = GROUNDED_BALL_Y;
    Main::playSound(SND_BEST);
    destroyBall();
}

// ---- The opponent, whose clock is negative during a lapse

void VolleyBallChallenge::updateAI() {
    Character& opponent = *charVec[OPPONENT_SLOT];
    int& clock = opponent._aicounter;
    const auto wander = [&] {
        opponent._left = returnRandomBool();
        opponent._right = returnRandomBool();
        opponent._up = false;
    };

    // Between rallies the opponent walks to the right, away from the net.
    if (!ball) {
        opponent._left = false;
        opponent._right = true;
    } else if ((ballClip.x < CENTER_LINE && opponent._up) || clock % WANDER_TICKS == 0) {
        wander();
        // Cuts a lapse short if the ball has left the opponent's half.
        clock = clock < 0 ? 1 : clock;
    } else if (ballClip.x > CENTER_LINE && clock > 0) {
        if (clock % LAPSE_CHECK_TICKS == 0 && returnRandomBool(CONCENTRATION[memberIn(OPPONENT_SLOT)])) {
            clock = -LAPSE_TICKS;
        }
        // Within five points of the ball neither direction is set, which keeps the opponent from
        // jittering beneath it.
        opponent._left = ballClip.x < opponent.x - CHASE_SLACK;
        opponent._right = ballClip.x > opponent.x + CHASE_SLACK;
        opponent._up =
            ballClip.hitTestObject(opponent) || ball->velocity() == Point{} || returnRandomBool(0.99);
    } else if (ballClip.x > CENTER_LINE && clock == 1 - LAPSE_TICKS) {
        wander();
    }
    ++clock;
}

// ---- The end

ResultLines VolleyBallChallenge::resultLines() const {
    return {winnerLine(110), scoreLine("Points", 5), countLine("Kills", kills, 3)};
}

// The match ends at ten and points come one at a time, so a lead of ten means 10-0 and a lead of
// one means 10-9. The award for kills does not depend on winning.
void VolleyBallChallenge::checkAchievements() const {
    grantReachedGoals(totalWins(), WIN_AWARDS);
    awardIf(isPlayerAhead(), OPPONENT_AWARDS[memberIn(OPPONENT_SLOT)]);
    awardIf(lead() == WINNING_SCORE, ACH_WIN_VOLLEY_10_0);
    awardIf(lead() == 1, ACH_WIN_VOLLEY_10_9);
    awardIf(kills >= 5, ACH_KILL_5_VOLLEY);
}

} // namespace zorvane
