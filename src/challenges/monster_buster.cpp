/*
 * Runs a match in which bouncing balls burst two crossing monsters into coins for four characters
 * to collect. Setting up builds the walls, balls and monsters and registers the contacts that lift
 * characters or score coins. Each tick steps the physics first, then moves characters, clips, view
 * and monsters on from the result. Coins link the parts: a burst creates them, a character's touch
 * turns them into points, and the newest one attracts a computer player.
 */
#include "challenges/monster_buster.hpp"

#include "challenges/control_button.hpp"
#include "runtime/stage.hpp"
#include "toolkit/chance.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {

namespace {

const ChallengeClass<MonsterBusterChallenge> challengeClass(CHALLENGE_MONSTERBUSTER);

constexpr int MATCH_TICKS = 2100;
constexpr double LEFT_WALL_X = 92; // their inner faces
constexpr double RIGHT_WALL_X = 1444;
constexpr int POST_SPACING = 1444; // points
constexpr int LEFT_POST_X = 46;
constexpr int POST_TOP = 350;

constexpr int noOfBalls = 4;
constexpr double KICK_OFF_IMPULSE = 100;
constexpr double BOUNCE_IMPULSE = 500;
constexpr double ON_TOP_SLACK = 5; // points

constexpr double COIN_IMPULSE = 100;
constexpr double BURST_MARGIN = 40; // points from a wall, behind which coins would be lost
constexpr double CATCH_UP_CHANCE = 0.1;

constexpr double HOP_OFF_IMPULSE = 1000;
constexpr int DECISION_TICKS_PER_SLOT = 8;
constexpr int FIRST_FOLLOWER_TICKS = 300;

constexpr AwardGoals WIN_AWARDS{
    {1, ACH_WIN_FUN_BATTLE},     {10, ACH_WIN_10_FUN_BATTLE}, {50, ACH_WIN_50_FUN_BATTLE},
    {5, ACH_WIN_5_FUN_BATTLE},   {15, ACH_WIN_15_FUN_BATTLE}, {25, ACH_WIN_25_FUN_BATTLE},
    {40, ACH_WIN_40_FUN_BATTLE}, {70, ACH_WIN_70_FUN_BATTLE},
};
constexpr AwardGoals POINT_AWARDS{
    {25, ACH_25_COINS_FUN_BATTLE}, {35, ACH_35_COINS_FUN_BATTLE}, {50, ACH_50_COINS_FUN_BATTLE}};

} // namespace

// ---- Set-up

MonsterBusterChallenge::MonsterBusterChallenge()
    : WalkingChallenge("challenges/MonsterBuster", MATCH_TICKS) {}

void MonsterBusterChallenge::init() {
    WalkingChallenge::init();
    child<ControlButton>("jumpBtn").onPress = {this, &MonsterBusterChallenge::noteJump};
    scenario.addPipe(2, POST_SPACING, POST_TOP, POST_TOP, LEFT_POST_X - POST_SPACING);
    enclose(LEFT_WALL_X, RIGHT_WALL_X);

    using namespace Collision;
    trackBallTouches();
    keepBallsBouncing(BOUNCE_IMPULSE);
    space.onBegin(BALL, CHARACTER, {this, &MonsterBusterChallenge::handleBallCharacterCollision});
    space.onBegin(COLLECTOR, CHARACTER, {this, &MonsterBusterChallenge::handleCoinCharacterCollision});
    for (int index = 0; index < noOfBalls; ++index) {
        createBall(index);
    }

    constexpr CrossingMonster::Route route{
        .fieldWidth = FIELD_WIDTH, .waitTicks = 120, .seconds = 3, .extraSeconds = 1.5};
    for (const std::string_view enemyName : {"enemy0", "enemy1"}) {
        Enemy& enemy = child<Enemy>(enemyName);
        enemy.y -= Screen::getAdditionalHeight() / 3;
        monsters.push_back(make<CrossingMonster>(enemy, route));
    }
    follow(player(), Stage::WIDTH - FIELD_WIDTH, 0);
}

// The symbol has to hold a clip named "ball" plus the index, whose place becomes the body's start.
// The graphic pointer set here is what the tick uses to move the clip and to test it against the
// monsters.
void MonsterBusterChallenge::createBall(int index) {
    Clip& clip = child("ball" + std::to_string(index));
    const Ref<Body> ball = createBallBody(clip.position(), ballMaterial, ballRadius);
    ball->graphic = &clip;
    if (returnRandomBool(0.05)) {
        ball->applyImpulse({returnRandomBool() ? KICK_OFF_IMPULSE : -KICK_OFF_IMPULSE, 0});
    }
    balls.push_back(ball);
}

// ---- The tick

void MonsterBusterChallenge::onUpdate() {
    // The step comes first, so that everything below works with this tick's positions. The balls'
    // clips in turn have to be moved before the monsters are updated, since hits are tested
    // against the clips and not the bodies.
    space.step();
    for (int slot = 0; slot < slotCount(); ++slot) {
        handleMovement(slot);
        if (slot != PLAYER_SLOT) {
            updateAI(slot);
        }
    }
    for (const Ref<Body>& ball : balls) {
        updateObject(ball, *ball->graphic);
    }
    coins.update();
    steerFollower();
    follow(player(), Stage::WIDTH - FIELD_WIDTH, 0);
    for (const Ref<CrossingMonster>& monster : monsters) {
        updateEnemy(*monster);
    }
    timeUpdate();
}

void MonsterBusterChallenge::updateEnemy(CrossingMonster& monster) {
    monster.update();
    if (std::ranges::any_of(balls, [&](const Ref<Body>& ball) { return monster.isHitBy(*ball->graphic); })) {
        monster.burst();
        const Point spot = monster.position();
        // Keeps the burst between x 132 and 1404, so a monster hit beyond a wall still drops its
        // coins inside the field.
        coins.burst({std::clamp(spot.x, LEFT_WALL_X + BURST_MARGIN, RIGHT_WALL_X - BURST_MARGIN), spot.y},
                    COIN_IMPULSE);
    }
}

void MonsterBusterChallenge::handleBallCharacterCollision(const Fixture& ball, const Fixture& character) {
    // Since y grows downwards, smaller means higher. With a ball of radius 30 at y 400, feet above
    // 375 count as standing on top, while a touch from the side or below lifts nobody.
    const double feet = character.body.position().y + CHARACTER_BOX.bottom();
    if (feet < ball.body.position().y - ballRadius + ON_TOP_SLACK) {
        lift(character.body.index);
    }
}

void MonsterBusterChallenge::handleCoinCharacterCollision(const Fixture& coin, const Fixture& character) {
    const int slot = character.body.index;
    addScore(sideOf(slot), coins.collect(coin.body, slot, CATCH_UP_CHANCE));
}

// The leader has everything to lose.
void MonsterBusterChallenge::onLanded(int slot) {
    charVec[slot]->setMood(getPlayerRank(slot) == 1 ? Character::MOOD_SCARED : Character::MOOD_HAPPY);
}

void MonsterBusterChallenge::onLifted(int slot) {
    if (slot != PLAYER_SLOT) {
        Character& character = *charVec[slot];
        // Sends the character right from the left part of the stage and left from the rest, with
        // exactly one flag set so that the impulse has a direction.
        character._right = character.x < Stage::WIDTH / 2;
        character._left = !character._right;
        // Restarting the count delays the next random decision, which would otherwise soon undo
        // this heading.
        character._aicounter = 1;
        character.physicalBody->applyImpulse(
            {direction(character._left, character._right) * HOP_OFF_IMPULSE, 0});
    }
}

// ---- The computer players

// They run about at random; the later the slot, the calmer.
void MonsterBusterChallenge::updateAI(int slot) {
    Character& character = *charVec[slot];
    // Slot 1 decides every 8 ticks and slot 3 every 24. The player's slot must not get here, as 0
    // would make the divisor zero.
    if (++character._aicounter % (DECISION_TICKS_PER_SLOT * slot) == 0) {
        // Left and right are drawn separately, so both or neither may be set.
        character._left = returnRandomBool();
        character._right = returnRandomBool();
        character._up = returnRandomBool(0.5 + 0.15 * slot);
    }
}

// Each tick one of them is turned towards the newest coin: at first always the same, later any.
void MonsterBusterChallenge::steerFollower() {
    ++followerCount;
    if (coins.bodies().empty()) {
        return;
    }
    // The count starts at 1 and has already risen here, so slot 1 has this role for the first 298
    // ticks, including those without a coin.
    const int slot = followerCount < FIRST_FOLLOWER_TICKS ? 1 : 1 + Chance::upTo(2);
    Character& follower = *charVec[slot];
    // Overrides the left and right flags that the random decisions may have set in this tick but
    // leaves the jump flag alone. The characters have already moved, so the new heading takes
    // effect in the next tick.
    follower._left = follower.physicalBody->position().x > coins.bodies().back()->position().x;
    follower._right = !follower._left;
}

// ---- The end

ResultLines MonsterBusterChallenge::resultLines() const {
    return {winnerLine(50), scoreLine("Points", 1), shareLine("Coins (%)")};
}

void MonsterBusterChallenge::checkAchievements() const {
    const int points = score(PLAYER_SIDE);
    grantReachedGoals(totalWins(), WIN_AWARDS);
    grantReachedGoals(points, POINT_AWARDS);
    // Doubling the points avoids a division, and a match without any points does not qualify.
    awardIf(2 * points > totalScore(), ACH_50_PERCENT_FUN_BATTLE);
    // The player has to be strictly below the lowest of the others, so a shared last place does
    // not count.
    awardIf(points < std::min({score(2), score(3), score(4)}), ACH_SECRET_6);
    // The flag follows the jump button alone, so being lifted by a ball does not spoil this award.
    awardIf(isPlayerAhead() && !hasJumped, ACH_WIN_FUN_BATTLE_NO_JUMP);
}

} // namespace zorvane
