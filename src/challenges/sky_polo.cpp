/*
 * Plays a two-a-side match in which riders push balls into the goals at either end, the player's
 * side defending the left one. Each tick steps the space, flies the riders by the intents and
 * throttles stored on them, and only then reads the stick, so a push takes effect on the following
 * tick; the computer players' choices wait likewise. A ball is known by its place in `balls`,
 * which ties together its clip and the riders' `_aitarget`. The player's idleness, kept in
 * `inertiaCounter`, reaches both target methods and helps to decide who keeps goal.
 */
#include "challenges/sky_polo.hpp"

#include "app/main.hpp"
#include "challenges/goals.hpp"
#include "platform/random.hpp"
#include "toolkit/chance.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {

namespace {

const ChallengeClass<SkyPoloChallenge> challengeClass(CHALLENGE_SKY_POLO);

constexpr int MATCH_TICKS = 2600;
constexpr int TALL_FIELD_MATCH_TICKS = 3200;
constexpr double GOAL_MOUTH_Y = 550; // on the shortest screen
constexpr double LEFT_GOAL_LINE = -30;
constexpr double MIDFIELD_X = Goals::FIELD_WIDTH / 2;

constexpr int BALL_COUNT = 3;
constexpr Material BALL{.elasticity = 3, .dynamicFriction = 0.3, .staticFriction = 0.15, .density = 0.4};
constexpr double THROW_IN_HEIGHT = 300; // points above the goals

constexpr Material RIDER{.elasticity = 4, .dynamicFriction = 2};
constexpr double CRUISING_SPEED = 200; // points a second
constexpr double DASH_SPEED = 500;
constexpr double THRUST = 1500; // each tick
constexpr double STICK_DEAD_ZONE = 0.05;

constexpr int DECISION_TICKS = 15;
// Twelve decisions, at counts 0 to 165; at 180 the rider picks another ball and counts from 0
// again.
constexpr int CHASE_TICKS = 180; // after one ball
constexpr int NO_BALL = -1;
constexpr double GOAL_BAND = 100; // points above and below the goals' middle
constexpr double ARRIVAL_MARGIN = 10;
constexpr double FAR_AWAY = 500;
constexpr double RUN_UP = 200;
constexpr double BALL_DETOUR = 140;
constexpr double RETREAT_DETOUR = 600;
constexpr double DASH_THROTTLE = 0.85;

// Both opponents keep goal against a player who stands by or camps.
constexpr double CAMPING_X = 200;
constexpr int PATIENCE_TICKS = 240;

constexpr AwardGoals WIN_AWARDS{
    {5, ACH_SKY_POLO_WIN_5},   {10, ACH_SKY_POLO_WIN_10}, {15, ACH_SKY_POLO_WIN_15},
    {30, ACH_SKY_POLO_WIN_30}, {45, ACH_SKY_POLO_WIN_45}, {60, ACH_SKY_POLO_WIN_60},
    {70, ACH_SKY_POLO_WIN_70}, {80, ACH_SKY_POLO_WIN_80},
};
constexpr ByMember<int> PARTNER_AWARDS{ACH_SKY_POLO_TORVIN, ACH_SKY_POLO_WENDAL, ACH_SKY_POLO_BRISCO,
                                       ACH_SKY_POLO_JORUND};
constexpr AwardGoals GOAL_AWARDS{{6, ACH_SKY_POLO_GOOD_WIN}, {12, ACH_SKY_POLO_AMAZING_WIN}};

using Chance::between;

double eitherWay(double distance) {
    return Random::next() > 0.5 ? distance : -distance;
}

} // namespace

// ---- Set-up

SkyPoloChallenge::SkyPoloChallenge()
    : PhysicsChallenge("challenges/SkyPolo",
                       Screen::isScreenReallyLong() ? TALL_FIELD_MATCH_TICKS : MATCH_TICKS, WEIGHTLESS),
      midPoint(static_cast<int>(GOAL_MOUTH_Y - Screen::getAdditionalHeight() / 2)) {}

void SkyPoloChallenge::init() {
    PhysicsChallenge::init();
    faceEachOther();
    for (Character* rider : charVec) {
        // The riders move up with the goals: with 100 points of additional height midPoint is 550
        // - 50 = 500, so each starts 50 points higher.
        rider->y += midPoint - GOAL_MOUTH_Y;
        // The first increment makes it 0, so every computer player decides on the first tick, and
        // NO_BALL makes it pick a ball then.
        rider->_aicounter = -1;
        rider->_aitarget = NO_BALL;
    }
    scenario.setMiniSkyMode();
    joystiq.visible = dashBtn.visible = false;
    adjustHeightForBigScreens();

    Goals::build(scenario, space, midPoint);
    addSkyLimits(Goals::FIELD_WIDTH + Stage::WIDTH / 2);
    createCharacterShapes(RIDER);
    trackBallTouches();
    for (int i = 0; i < BALL_COUNT; ++i) {
        createBall(midPoint);
        updateObject(balls.back(), ballClip(i));
    }
    // Drawn once a match: from 0 to 0.65 on a really long screen, otherwise from -0.4 to 0.25.
    enemyBehavior = between(0, 0.65) - (Screen::isScreenReallyLong() ? 0 : 0.4);
}

void SkyPoloChallenge::start() {
    PhysicsChallenge::start();
    // The taller the screen, the bigger the stick and the further the controls are from its foot.
    const double tallness = Screen::getProportion() - 1.33;
    // For a proportion of 1.83 tallness is 0.5: the stick goes 35 points right and 160 up and
    // gains 0.55 in scale, and the button goes 75 up.
    joystiq.x += 10 + 50 * tallness;
    joystiq.y -= 50 + 220 * tallness;
    joystiq.setScale(joystiq.scaleX + 0.3 + tallness / 2);
    dashBtn.y -= 150 * tallness;
    joystiq.alpha = 0;
    Tween::to(joystiq, 0.3, {.alpha = 1});

    addActionListener(ENTER_FRAME);
    addActionListener(JOYSTIQ);
}

void SkyPoloChallenge::createBall(double height) {
    balls.push_back(createBallBody({Goals::KICK_OFF_X, height}, BALL));
    Point kick{between(200, -100), between(200, -200)};
    // While the player leads, a ball that gets a kick goes left, towards the player's own goal.
    if (isPlayerAhead()) {
        kick.x = -std::abs(kick.x);
    }
    if (returnRandomBool(0.05)) {
        balls.back()->applyImpulse(kick.withLength(between(200, 400)));
    }
}

Clip& SkyPoloChallenge::ballClip(int index) const {
    return child("ball" + std::to_string(index));
}

// ---- The tick

void SkyPoloChallenge::onUpdate() {
    space.step();
    for (int slot = 0; slot < slotCount(); ++slot) {
        updateCharacter(*charVec[slot]);
        updateMovement(slot);
        updateMood(slot);
        if (slot != PLAYER_SLOT) {
            updateAI(slot);
        }
    }
    follow(player(), Goals::MIN_CAMERA_X, 0);
    for (int i = 0; i < BALL_COUNT; ++i) {
        updateObject(balls[i], ballClip(i));
    }
    // Counted before the stick is read, so that steering can bring it back to 0 within the same
    // tick.
    ++inertiaCounter;
    updateDataFromJoystiq();
    checkGoalCompletion();
    timeUpdate();
}

void SkyPoloChallenge::updateDataFromJoystiq() {
    Character& rider = player();
    const Point push = joystiq.speed;
    rider._left = push.x < -STICK_DEAD_ZONE;
    rider._right = push.x > STICK_DEAD_ZONE;
    rider._up = push.y < -STICK_DEAD_ZONE;
    rider._down = push.y > STICK_DEAD_ZONE;
    rider.velX = std::abs(push.x);
    rider.velY = std::abs(push.y);
    // A leading player who stays at x 200 or less goes on counting as idle even while steering;
    // past 240 ticks both opponents keep goal.
    if (isSteering(rider) && (rider.x > CAMPING_X || !isPlayerAhead())) {
        inertiaCounter = 0;
    }
}

void SkyPoloChallenge::updateMovement(int slot) {
    Character& rider = *charVec[slot];
    const double limit = rider._special ? DASH_SPEED : CRUISING_SPEED;
    // The limit comes before the thrust, so a body may exceed it until the next tick. When a dash
    // ends, a speed of 500 is cut to 200 here.
    limitVelocity(*rider.physicalBody, limit, limit, limit);
    fly(rider, {THRUST * rider.velX, THRUST * rider.velY});

    if (!rider._special) {
        rider.bird.setState(Bird::STATE_FLYING);
    } else if (slot == PLAYER_SLOT || isSteering(rider)) {
        rider.bird.setState(Bird::STATE_BOOSTING);
    }
}

void SkyPoloChallenge::updateMood(int slot) {
    Character& rider = *charVec[slot];
    if (rider._special) {
        rider.setMood(Character::MOOD_WTF);
    } else {
        rider.setMood(isLeading(slot) ? Character::MOOD_HAPPY : Character::MOOD_DETERMINED);
    }
}

void SkyPoloChallenge::checkGoalCompletion() {
    const double topLine = Main::mainObject->getTopBarHomeY();
    for (int i = 0; i < BALL_COUNT; ++i) {
        if (const auto side = Goals::scoringSide(balls[i]->position(), LEFT_GOAL_LINE, topLine)) {
            addScore(*side);
            Main::playSound(SND_BEST);
            // The new ball joins at the back, which keeps the list at BALL_COUNT. If ball 0
            // scores, balls 1 and 2 move to places 0 and 1, so their clips, and a rider's target
            // number, then stand for a different ball.
            space.remove(*balls[i]);
            balls.erase(balls.begin() + i);
            createBall(midPoint - THROW_IN_HEIGHT);
        }
    }
}

// ---- The computer players

void SkyPoloChallenge::updateAI(int slot) {
    Character& rider = *charVec[slot];
    if (++rider._aicounter % DECISION_TICKS != 0) {
        return;
    }
    if (rider._aitarget == NO_BALL || rider._aicounter >= CHASE_TICKS) {
        pickBall(slot);
    }
    const Point ball = ballClip(rider._aitarget).position();
    const Point target = slot == PARTNER_SLOT ? partnerTarget(ball) : opponentTarget(slot, ball);
    const Point way = target - rider.position();
    // Within 10 points sideways both flags hold: for way.x = 6 left and right are both true, which
    // direction() counts as 0. Up and down are both false there instead.
    rider._left = way.x < ARRIVAL_MARGIN;
    rider._right = way.x > -ARRIVAL_MARGIN;
    rider._up = way.y < -ARRIVAL_MARGIN;
    rider._down = way.y > ARRIVAL_MARGIN;
    // The throttle falls with the distance: 500 points give 1, 400 give 0.8, and 250 or fewer give
    // 0.5. From 425 points on either axis the rider is sure to dash.
    rider.velX = std::clamp(std::abs(way.x) / FAR_AWAY, 0.5, 1.0);
    rider.velY = std::clamp(std::abs(way.y) / FAR_AWAY, 0.5, 1.0);
    rider._special = std::max(rider.velX, rider.velY) >= DASH_THROTTLE || returnRandomBool(0.85);
}

// Neither the one it was after, nor its team mate's.
void SkyPoloChallenge::pickBall(int slot) {
    Character& rider = *charVec[slot];
    int pick = Chance::below(BALL_COUNT);
    // Ends because at most two of the three balls are ruled out. The player's `_aitarget` stays
    // NO_BALL, so the partner avoids only its own last ball.
    while (pick == rider._aitarget || pick == charVec[teamMateOf(slot)]->_aitarget) {
        pick = (pick + 1) % BALL_COUNT;
    }
    rider._aitarget = pick;
    rider._aicounter = 0;
}

// It keeps goal, or falls back along an edge of the field, or gets round the ball, or strikes.
Point SkyPoloChallenge::opponentTarget(int slot, Point ball) const {
    const Character& rider = *charVec[slot];
    if (returnRandomBool(0.85) || inertiaCounter > PATIENCE_TICKS) {
        return {between(1082, 982), patrolHeight(rider)};
    }
    const bool isMateUpfield = charVec[teamMateOf(slot)]->x < MIDFIELD_X;
    if (returnRandomBool(enemyBehavior) && (isMateUpfield || (ball - rider.position()).length() > FAR_AWAY)) {
        return rider.x < 800 ? Point{900, midPoint + eitherWay(RETREAT_DETOUR)}
                             : Point{between(900, 860), midPoint + between(-50, 50)};
    }
    // An opponent has to be right of the ball to drive it left. Until it is 50 points past, it
    // heads for a spot 200 points behind the ball, and swerves 140 points over or under one that
    // is level with the goals, so as not to knock it towards its own.
    if (rider.x < ball.x + 50) {
        return {ball.x + RUN_UP, strikeHeight(ball.y, eitherWay(BALL_DETOUR), 30)};
    }
    return {ball.x, strikeHeight(ball.y, 0, -50)};
}

// Likewise, but it keeps goal only behind a player who is attacking.
Point SkyPoloChallenge::partnerTarget(Point ball) const {
    const Character& rider = *charVec[PARTNER_SLOT];
    if (inertiaCounter < 10 && returnRandomBool(0.15) && player().x > MIDFIELD_X) {
        return {between(70, 170), patrolHeight(rider)};
    }
    if ((ball - rider.position()).length() > FAR_AWAY && returnRandomBool(0.4)) {
        return rider.x > 250 ? Point{250, midPoint + eitherWay(RETREAT_DETOUR)}
                             : Point{between(150, 190), midPoint + between(-50, 50)};
    }
    if (rider.x > ball.x + 50) {
        return {ball.x - RUN_UP, strikeHeight(ball.y, eitherWay(BALL_DETOUR), 50)};
    }
    return {ball.x, strikeHeight(ball.y, 0, -30)};
}

// Offsets the ball's height, by whether it is level with the goals or above them; below is above, mirrored.
double SkyPoloChallenge::strikeHeight(double ballY, double whenLevel, double whenHigh) const {
    // With midPoint 500 and whenHigh -50, a ball at 300 gives 250 and one at 700 gives 750, so the
    // rider comes from the outer side and sends the ball towards the goals' height. One at 550
    // counts as level.
    if (std::abs(ballY - midPoint) < GOAL_BAND) {
        return ballY + whenLevel;
    }
    return ballY < midPoint ? ballY + whenHigh : ballY - whenHigh;
}

// The top and the bottom of the goal by turns.
double SkyPoloChallenge::patrolHeight(const Character& keeper) const {
    // Relies on decisions falling on multiples of 15: counts 0, 30 and 60 give the top, 15, 45 and
    // 75 the bottom.
    return keeper._aicounter % (2 * DECISION_TICKS) == 0 ? midPoint - GOAL_BAND : midPoint + GOAL_BAND;
}

// ---- The end

ResultLines SkyPoloChallenge::resultLines() const {
    return {winnerLine(90), scoreLine("Goals ", 3), differenceLine(8)};
}

void SkyPoloChallenge::checkAchievements() const {
    grantReachedGoals(totalWins(), WIN_AWARDS);
    // Goals scored and a goal kept empty count only in a won match; total wins are checked after
    // any result.
    if (isPlayerAhead()) {
        award(PARTNER_AWARDS[memberIn(PARTNER_SLOT)]);
        awardIf(score(OPPONENT_SIDE) == 0, ACH_SKY_POLO_NO_GOAL);
        grantReachedGoals(score(PLAYER_SIDE), GOAL_AWARDS);
    }
}

} // namespace zorvane
