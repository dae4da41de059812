#include "challenges/football.hpp"

#include "app/main.hpp"
#include "challenges/goals.hpp"
#include "platform/random.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {

namespace {

const ChallengeClass<FootballChallenge> challengeClass(CHALLENGE_FOOTBALL);

constexpr int MATCH_TICKS = 2500;
constexpr double GOAL_MOUTH_Y = 680;
constexpr double LEFT_GOAL_LINE = -50;
// Above the screen: a high ball flies up behind the time bar and drops back into play.
constexpr double CEILING_Y = -200;
constexpr double POST_REBOUND_IMPULSE = 1500;

constexpr Point KICK_OFF{Goals::KICK_OFF_X, 176};
constexpr Material LEATHER{.elasticity = 1.5};
constexpr double KICK_OFF_IMPULSE = 100;
constexpr double BOUNCE_IMPULSE = 2000;
constexpr int BALL_LIFE_TICKS = 2000;
constexpr double STRANDED_SPEED = 20; // points a second
constexpr int MAX_STRANDED_TICKS = 120;

constexpr int DECISION_TICKS = 15;
constexpr int KEEPER_SLOT = 3;
constexpr double GOAL_AREA_WIDTH = 100; // points
constexpr double RUN_UP = 50;
// The share of a computer player's decisions that follow the plan.
constexpr ByMember<double> DISCIPLINE{.torvin = 0.75, .wendal = 0.95, .brisco = 0.85, .jorund = 0.7};

// The computer players start sweating when the player camps, stands by or runs away with the match.
constexpr double CAMPING_X = 200;
constexpr int PATIENCE_TICKS = 240;
constexpr int RUNAWAY_LEAD = 4;

constexpr AwardGoals WIN_AWARDS{
    {10, ACH_WIN_FOOTBALL_10}, {50, ACH_WIN_FOOTBALL_50}, {5, ACH_WIN_5_FOOTBALL},
    {15, ACH_WIN_15_FOOTBALL}, {25, ACH_WIN_25_FOOTBALL}, {40, ACH_WIN_40_FOOTBALL},
    {70, ACH_WIN_70_FOOTBALL},
};
constexpr ByMember<int> PARTNER_AWARDS{ACH_FOOTBALL_TORVIN, ACH_FOOTBALL_WENDAL, ACH_FOOTBALL_BRISCO,
                                       ACH_FOOTBALL_JORUND};
constexpr AwardGoals GOAL_AWARDS{{7, ACH_FOOTBALL_GOALS_7}, {12, ACH_FOOTBALL_GOALS_12}};

FieldEnd ownEndOf(int slot) {
    return slot <= PARTNER_SLOT ? LEFT_END : RIGHT_END;
}

// Towards -1 or 1; 0 stands still.
void run(Character& character, int towards) {
    character._left = towards < 0;
    character._right = towards > 0;
}

} // namespace

// ---- Set-up

FootballChallenge::FootballChallenge() : WalkingChallenge("challenges/Football", MATCH_TICKS) {}

void FootballChallenge::init() {
    WalkingChallenge::init();
    Goals::build(scenario, space, GOAL_MOUTH_Y);
    addStaticBox({0, CEILING_Y, FIELD_WIDTH, 100});
    trackBallTouches();
    keepBallsBouncing(BOUNCE_IMPULSE);
    createBall();
}

void FootballChallenge::createBall() {
    if (ball) {
        space.remove(*ball);
    }
    ball = createBallBody(KICK_OFF, LEATHER);
    ballAge = strandedTicks = 0;
    const int towards = Random::next() < 2.0 / 3 && !isPlayerAhead() ? RIGHT_END : LEFT_END;
    if (returnRandomBool(0.05)) {
        ball->applyImpulse({towards * KICK_OFF_IMPULSE, 0});
    }
}

// ---- The tick

void FootballChallenge::onUpdate() {
    space.step();
    for (int slot = 0; slot < slotCount(); ++slot) {
        handleMovement(slot);
        if (slot != PLAYER_SLOT) {
            updateAI(slot);
        }
    }
    follow(player(), Goals::MIN_CAMERA_X, 0);
    updateObject(ball, ballClip);

    const bool isPassive = player().x < CAMPING_X || !(player()._left || player()._right || player()._up);
    inertiaCount = isPassive ? inertiaCount + 1 : 0;

    timeUpdate();
    if (!isOver()) {
        checkGoalCompletion();
    }
}

void FootballChallenge::checkGoalCompletion() {
    hasScored = hasScored && ball->lastTouch < 0;
    strandedTicks = isBallStranded() ? strandedTicks + 1 : 0;
    const std::optional<int> side = Goals::scoringSide(ball->position(), LEFT_GOAL_LINE);
    if (side && !hasScored) {
        addScore(*side);
        Main::playSound(SND_BEST);
        hasScored = true;
        createBall();
    } else if (++ballAge > BALL_LIFE_TICKS || strandedTicks > MAX_STRANDED_TICKS) {
        createBall();
    }
}

// It can come to rest on the sill of a goal, where nobody can reach it.
bool FootballChallenge::isBallStranded() const {
    const double x = ball->position().x;
    return std::min(x, Goals::FIELD_WIDTH - x) < GOAL_AREA_WIDTH &&
           ball->velocity().length() < STRANDED_SPEED;
}

void FootballChallenge::onWallTouched(int slot, FieldEnd end) {
    Character& character = *charVec[slot];
    character.physicalBody->applyImpulse({-end * POST_REBOUND_IMPULSE, 0});
    if (slot != PLAYER_SLOT) {
        (end == LEFT_END ? character._left : character._right) = false;
        face(character, -end);
    }
}

void FootballChallenge::onLifted(int slot) {
    if (slot != PLAYER_SLOT) {
        run(*charVec[slot], 0);
    }
}

// ---- The computer players

void FootballChallenge::updateAI(int slot) {
    if (++charVec[slot]->_aicounter % DECISION_TICKS != 0) {
        return;
    }
    const auto distanceToBall = [&](int of) { return std::abs(ball->position().x - charVec[of]->x); };
    if (inertiaCount >= PATIENCE_TICKS || lead() >= RUNAWAY_LEAD) {
        aiSweatyMode(slot);
    } else if (returnRandomBool(DISCIPLINE[memberIn(slot)])) {
        aiRandomMode(slot, 0.5);
    } else if (distanceToBall(teamMateOf(slot)) < distanceToBall(slot)) {
        aiDefendMode(slot);
    } else {
        aiAttackMode(slot);
    }
}

// Mostly falls back, as far as the edge of the goal area.
void FootballChallenge::aiDefendMode(int slot) {
    Character& character = *charVec[slot];
    const FieldEnd home = ownEndOf(slot);
    const double fromGoal = home == LEFT_END ? character.x : Goals::FIELD_WIDTH - character.x;
    if (returnRandomBool(0.9)) {
        run(character, -home);
    } else {
        run(character, fromGoal < GOAL_AREA_WIDTH ? 0 : home);
    }
    character._up = returnRandomBool(slot == PARTNER_SLOT ? 0.8 : 0.3);
}

// From behind the ball it charges, leaping at a high one; from in front it runs back, hopping over a low one.
void FootballChallenge::aiAttackMode(int slot) {
    Character& character = *charVec[slot];
    const FieldEnd home = ownEndOf(slot);
    const Point fromBall = character.physicalBody->position() - ball->position();
    const bool isBehindBall = fromBall.x * home > RUN_UP;
    run(character, isBehindBall ? -home : home);
    character._up = isBehindBall ? std::abs(fromBall.y) > 150 : std::abs(fromBall.y) < 70;
}

// The higher `p`, the more it drifts to the right.
void FootballChallenge::aiRandomMode(int slot, double p) {
    Character& character = *charVec[slot];
    character._left = returnRandomBool(p);
    character._right = returnRandomBool(1 - p);
    character._up = returnRandomBool(0.8);
}

// The partner wanders off, one opponent keeps goal and the other hardly ever stops attacking.
void FootballChallenge::aiSweatyMode(int slot) {
    Character& character = *charVec[slot];
    if (slot == PARTNER_SLOT) {
        aiRandomMode(slot, 0.8);
    } else if (slot == KEEPER_SLOT) {
        run(character, ownEndOf(slot));
        character._up = returnRandomBool(0.3);
    } else if (character._aicounter % PATIENCE_TICKS == 0) {
        aiDefendMode(slot);
    } else {
        aiAttackMode(slot);
    }
}

// ---- The end

ResultLines FootballChallenge::resultLines() const {
    return {winnerLine(110), scoreLine("Goals", 3), differenceLine(5)};
}

void FootballChallenge::checkAchievements() const {
    grantReachedGoals(totalWins(), WIN_AWARDS);
    if (isPlayerAhead()) {
        award(PARTNER_AWARDS[memberIn(PARTNER_SLOT)]);
        awardIf(lead() >= 10, ACH_FOOTBALL_DIFFERENCE_10);
        awardIf(score(OPPONENT_SIDE) == 0, ACH_FOOTBALL_NO_GOAL);
        grantReachedGoals(score(PLAYER_SIDE), GOAL_AWARDS);
    }
}

} // namespace zorvane
