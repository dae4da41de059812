/*
 * Runs a match of four cars in a physics world, where each tick steps the world, turns the
 * drivers' flags into impulses, lets the computer players set their flags and looks for cars that
 * are out. A knocked-out car loses its body and gives the other side a point, then fades in at a
 * spawn place and gets a new body at the end of the fade. Contact handlers decide when a car can
 * jump and how bumps push it. A monster crosses the arena between rests and knocks out the cars
 * that it touches. The flags `_left`, `_right`, `_up` and `_special` are the link between
 * decisions and movement, and they stay set until something changes them.
 */
#include "challenges/bumper_cars.hpp"

#include "app/main.hpp"
#include "platform/random.hpp"
#include "toolkit/dyn_animation.hpp"
#include "toolkit/dyn_sound.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {

namespace {

const ChallengeClass<BumpersCarsChallenge> challengeClass(CHALLENGE_BUMPERS_CARS);

constexpr int MATCH_TICKS = 2500;
constexpr double GRAVITY = 4000;     // points a second squared
constexpr double ARENA_WIDTH = 1152; // points
constexpr double MIDDLE_X = ARENA_WIDTH / 2;
constexpr Rect CEILING{0, -200, 1536, 100};
constexpr double LEFT_OUT_X = -220;
constexpr double RIGHT_OUT_X = 1370;
constexpr double BOTTOM_OUT_Y = 1200;

constexpr Rect CAR_BOX{-44, -73, 75, 149};
constexpr Material RUBBER{.elasticity = 14, .dynamicFriction = 0.6, .density = 0.3};
constexpr double MAX_DRIVE = 4000; // points a second
constexpr double MAX_RISE = 900;
constexpr double DRIVE_IMPULSE = 250; // each tick
constexpr double BOOST_IMPULSE = 375;
constexpr double JUMP_IMPULSE = 6000;
constexpr double BUMP_IMPULSE = 750;
constexpr double ROCK_CLEARANCE = 59; // points; a car on a rock is 76 above it
constexpr int COMFORTABLE_LEAD = 4;

constexpr double SPAWN_XS[] = {90, 210, 330, 450, 720, 840, 960, 1080};
constexpr int RECENT_SPAWNS = 4; // are not used again
constexpr double SPAWN_Y = 100;
constexpr double SPAWN_FACING_X = 585; // beyond it a car comes back facing left
constexpr double FADE_IN_SECONDS = 0.25;

constexpr int DECISION_TICKS = 10;
constexpr double BRINK = 70; // points from either end
constexpr double RAMMING_DISTANCE = 70;
constexpr int PATIENCE_TICKS = 300; // with a player who stands by

constexpr int ENEMY_REST_TICKS = 240;
constexpr double ENEMY_SPEED = 10; // points a tick
constexpr double ENEMY_LEFT_X = -100;
constexpr double ENEMY_RIGHT_X = 1252;
constexpr double ENEMY_TOP_Y = 360;
constexpr double ENEMY_BOTTOM_Y = 650;
constexpr double ENEMY_DESCENT = 50; // at each turn

constexpr AwardGoals WIN_AWARDS{
    {5, ACH_BUMPERS_CARS_WIN_5},   {10, ACH_BUMPERS_CARS_WIN_10}, {15, ACH_BUMPERS_CARS_WIN_15},
    {25, ACH_BUMPERS_CARS_WIN_25}, {40, ACH_BUMPERS_CARS_WIN_40}, {55, ACH_BUMPERS_CARS_WIN_55},
    {70, ACH_BUMPERS_CARS_WIN_70}, {85, ACH_BUMPERS_CARS_WIN_85},
};
constexpr ByMember<int> PARTNER_AWARDS{ACH_BUMPERS_CARS_TORVIN, ACH_BUMPERS_CARS_WENDAL,
                                       ACH_BUMPERS_CARS_BRISCO, ACH_BUMPERS_CARS_JORUND};
constexpr AwardGoals LEAD_AWARDS{{5, ACH_BUMPERS_CARS_GOOD_WIN}, {10, ACH_BUMPERS_CARS_AMAZING_WIN}};

// When the driver is exactly at `x`, both directions are off and the car gets no drive.
void driveTo(Character& driver, double x, bool withBoost) {
    driver._left = x < driver.x;
    driver._right = x > driver.x;
    driver._special = withBoost;
}

// From the very middle too: there is no standing still on the way to it.
void driveToMiddle(Character& driver, bool withBoost) {
    driver._left = driver.x > MIDDLE_X;
    driver._right = !driver._left;
    driver._special = withBoost;
}

} // namespace

// ---- Set-up

BumpersCarsChallenge::BumpersCarsChallenge()
    : PhysicsChallenge("challenges/BumperCars", MATCH_TICKS, GRAVITY),
      randX(0, std::size(SPAWN_XS) - 1, true, true, RECENT_SPAWNS) {}

void BumpersCarsChallenge::init() {
    PhysicsChallenge::init();
    setPoses(Character::CAR_FRAME);
    faceEachOther();
    // The shuffled frames run from 1 to the number of car pictures, to give the cars different
    // looks.
    RandomGenerator looks(1, player().car().totalFrames());
    for (Character* driver : charVec) {
        driver->car().gotoAndStop(looks.shuffleInt());
    }
    enemy.setFrameBasedOnSelectedEnemy(Enemy::FACE_RIGHT);
    enemy.counter = ENEMY_REST_TICKS;
    scenario.setMiniSkyMode();
    // The button rises on longer screens: nothing at a proportion of 1.33, 45 points at 1.78.
    jumpBtn.y -= 100 * (Screen::getProportion() - 1.33);
    adjustHeightForBigScreens();
    initPhysicalWorld();
}

void BumpersCarsChallenge::initPhysicalWorld() {
    using namespace Collision;
    space.onBegin(CHARACTER, FLOOR, {this, &BumpersCarsChallenge::handleCharacterFloorCollisionBegin});
    space.onEnd(CHARACTER, FLOOR, {this, &BumpersCarsChallenge::handleCharacterFloorCollisionEnd});
    space.onBegin(CHARACTER, CHARACTER, {this, &BumpersCarsChallenge::handleCharacterCharacterCollision});
    for (const Clip* rock : {&rock1, &child("rock2")}) {
        addStaticBox(rock->boundsIn(*this), FLOOR);
    }
    addStaticBox(CEILING);
    createCharacterShapes(RUBBER, CAR_BOX);
}

// Has the one-argument form that the fade-in's callback in `resetCharacter` needs.
void BumpersCarsChallenge::createCar(int slot) {
    createCharacterShape(slot, RUBBER, CAR_BOX);
}

void BumpersCarsChallenge::start() {
    PhysicsChallenge::start();
    addActionListener(ENTER_FRAME);
    addActionListener(TOUCH_EVENTS);
}

// ---- The tick

void BumpersCarsChallenge::onUpdate() {
    space.step();
    for (int slot = 0; slot < slotCount(); ++slot) {
        // A knocked-out car has no body until `createCar` runs again. Skipping it keeps it from
        // being driven, and from being counted out a second time while it is still beyond the
        // limits.
        if (Character& driver = *charVec[slot]; driver.physicalBody) {
            handleMovement(driver);
            updateCharacter(driver);
            if (slot != PLAYER_SLOT) {
                // Comes after `handleMovement`, so a decision takes effect in the next tick.
                updateAI(slot);
            }
            // Has to be last, as it may destroy the body that the calls above work on.
            checkDeath(slot);
        }
    }
    follow(player(), Stage::WIDTH - ARENA_WIDTH, 0);
    ++inertiaCounter;
    dimWhileAirborne(jumpBtn);
    updateEnemy();
    timeUpdate();
}

void BumpersCarsChallenge::handleMovement(Character& driver) {
    Body& body = *driver.physicalBody;
    limitVelocity(body, MAX_DRIVE, MAX_RISE);
    // Reads the velocity afresh at each call: the boost is judged before this tick's impulses and
    // `_canJump` after them.
    const auto isLevel = [&] { return body.velocity().y == 0; };

    // A car that has gone over the edge is lost, and would only cling to the side of the rock by driving.
    const bool isAboveRocks = body.position().y < rock1.y - ROCK_CLEARANCE;
    // y grows downwards. A car resting on a rock is 76 points above it, so it may sink 17 points
    // before it loses its drive.
    const int drive = isAboveRocks ? direction(driver._left, driver._right) : 0;
    // The boost raises the impulse from 250 to 375 on level ground alone; in the air a boosting
    // car gets the ordinary 250, though its fire still shows.
    body.applyImpulse({drive * (driver._special && isLevel() ? BOOST_IMPULSE : DRIVE_IMPULSE), 0});
    face(driver, drive);
    if (driver._up && driver._canJump) {
        body.applyImpulse({0, -JUMP_IMPULSE});
        Main::playSound(SND_SMOOTH_WHIP);
    }
    animateCar(driver, body.velocity().x != 0, driver._special);
    driver._canJump = isAboveRocks && isLevel();
}

void BumpersCarsChallenge::animateCar(Character& driver, bool isRolling, bool isBoosting) {
    Clip& wheels = driver.car().child("carInstance");
    isRolling ? wheels.play() : wheels.stop();
    Clip& fire = driver.car().child("fire");
    // `std::exchange` stores the new visibility and returns the old one, so the fire is started or
    // stopped on a change alone. Without that test it would jump back to its first frame in every
    // tick of a boost.
    if (std::exchange(fire.visible, isBoosting) != isBoosting) {
        isBoosting ? fire.gotoAndPlay(1) : fire.gotoAndStop(1);
    }
}

// ---- Contacts

void BumpersCarsChallenge::handleCharacterFloorCollisionBegin(const Fixture& car, const Fixture&) {
    // Removes the vertical speed of the landing, because `handleMovement` compares it with exactly
    // 0 before it allows a boost or a jump. The horizontal speed is kept.
    car.body.setVelocity({car.body.velocity().x, 0});
}

void BumpersCarsChallenge::handleCharacterFloorCollisionEnd(const Fixture& car, const Fixture&) {
    characterOf(car)._canJump = false;
}

void BumpersCarsChallenge::handleCharacterCharacterCollision(const Fixture& first, const Fixture& second) {
    if (Body* upper = upperOf(first.body, second.body)) {
        liftCharacter(*upper);
    }
    // The sound and the moods are for a new pair: while the first car's last contact is still the
    // second, touching again changes neither. The pushes below come with each contact all the
    // same.
    if (lastBumped[first.body.index] != second.body.index) {
        reactToBump(first.body.index, second.body.index);
    }
    // Drives the cars apart: the one on the left gets -750 and the other 750. A car that cannot
    // jump at that moment, such as one in the air, gets no push.
    const double push = characterOf(first).x < characterOf(second).x ? -BUMP_IMPULSE : BUMP_IMPULSE;
    if (characterOf(first)._canJump) {
        first.body.applyImpulse({push, 0});
    }
    if (characterOf(second)._canJump) {
        second.body.applyImpulse({-push, 0});
    }
}

// At 7 to 3 the lead is 4, so both leaders turn happy, even one that was not in the bump. A
// trailing car in the bump is shocked, and one outside it keeps its mood. With a smaller lead the
// two cars that met are the ones that change.
void BumpersCarsChallenge::reactToBump(int firstSlot, int secondSlot) {
    lastBumped[firstSlot] = secondSlot;
    lastBumped[secondSlot] = firstSlot;
    Main::playSound(SND_HIT);
    for (int slot = 0; slot < slotCount(); ++slot) {
        if (isLeading(slot) && std::abs(lead()) >= COMFORTABLE_LEAD) {
            charVec[slot]->setMood(Character::MOOD_HAPPY);
        } else if (slot == firstSlot || slot == secondSlot) {
            charVec[slot]->setMood(isLeading(slot) ? Character::MOOD_DETERMINED : Character::MOOD_WTF);
        }
    }
}

// ---- The computer players

void BumpersCarsChallenge::updateAI(int slot) {
    Character& driver = *charVec[slot];
    // Decides in one tick out of ten; in between, the car keeps driving on the flags of the last
    // decision.
    if (++driver._aicounter % DECISION_TICKS != 0) {
        return;
    }
    // Within 70 points of either end, so below 70 or above 1082, getting back comes before any
    // attack.
    if (driver.x < BRINK || driver.x > ARENA_WIDTH - BRINK) {
        driveToMiddle(driver, returnRandomBool());
        driver._up = returnRandomBool(0.98);
    } else if (returnRandomBool(1.95 / (slot + 1))) { // the later the slot, the more it just charges
        driveToMiddle(driver, true);
        driver._up = false;
    } else {
        attack(slot);
    }
}

void BumpersCarsChallenge::attack(int slot) {
    Character& driver = *charVec[slot];
    // Called even when the attack is then dropped, because it also records the target that the
    // team mate's choice depends on.
    const Character& victim = pickVictim(slot);
    // A victim beyond the ends of the arena is not followed, as the chase would lead over the
    // edge.
    if (victim.x > 0 && victim.x < ARENA_WIDTH && returnRandomBool(0.25)) {
        driveTo(driver, victim.x, std::abs(victim.x - driver.x) < RAMMING_DISTANCE);
        driver._up = returnRandomBool(0.85);
    } else {
        driveToMiddle(driver, false);
        driver._up = returnRandomBool(0.98);
    }
    // Standing by must not pay: the partner turns reckless and the opponents careful.
    if (inertiaCounter > PATIENCE_TICKS && !isPlayerAhead()) {
        constexpr double JUMP_CHANCES[] = {0, 0.5, 0.05, 0}; // by slot
        driver._up = Random::next() < JUMP_CHANCES[slot];
    }
}

// Team mates share out the other two cars. A player who stands by is picked on, from the inside.
const Character& BumpersCarsChallenge::pickVictim(int slot) {
    Character& driver = *charVec[slot];
    // Slots 0 and 1 are one team, 2 and 3 the other. The partner draws 2 or 3 and an opponent 0 or
    // 1. If slot 2 is already after 0 and slot 3 draws 0 too, slot 3 takes 1.
    const int pick = (slot == PARTNER_SLOT ? 2 : 0) + returnRandomBool();
    driver._aitarget = pick == charVec[teamMateOf(slot)]->_aitarget ? teamMateOf(pick) : pick;
    if (slot == PARTNER_SLOT || inertiaCounter <= PATIENCE_TICKS) {
        return *charVec[driver._aitarget];
    }
    // Inside means nearer the middle's side than the player: with the player at 100, a car at 300
    // is inside, and its bump pushes the player towards the left end. Otherwise, and in four cases
    // out of five even then, the partner is the victim.
    const bool isInside = player().x < MIDDLE_X ? driver.x > player().x : driver.x < player().x;
    return isInside && returnRandomBool(0.2) ? player() : *charVec[PARTNER_SLOT];
}

// ---- Knock-outs

void BumpersCarsChallenge::checkDeath(int slot) {
    const Character& driver = *charVec[slot];
    // There is no limit at the top, so a car thrown high above the arena is still in play.
    if (driver.y <= BOTTOM_OUT_Y && driver.x >= LEFT_OUT_X && driver.x <= RIGHT_OUT_X) {
        return;
    }
    // The old body has to go before the reset, which places the car and schedules a new body.
    knockOut(slot);
    resetCharacter(slot);
    if (slot == PLAYER_SLOT) {
        // Set here and not in `killCharacter`, so meeting the monster does not cost the player the
        // award for staying on.
        hasDied = true;
        DynSound::stopSound(SND_TURBO);
    }
}

void BumpersCarsChallenge::killCharacter(int slot) {
    // The reset waits for the end of the death animation, unlike after a fall, where it follows at
    // once. The car stays hidden until then.
    charVec[slot]->playDeathAnim({this, &BumpersCarsChallenge::resetCharacter, slot});
    charVec[slot]->car().visible = false;
    Main::playSound(SND_HIT_HARD);
    knockOut(slot);
}

void BumpersCarsChallenge::knockOut(int slot) {
    destroyCharacterShape(slot);
    charVec[slot]->_canJump = false;
    Main::playSound(SND_BEST);
    // The point goes to the other side whatever the cause, even when no opponent touched the car.
    addScore(otherSide(sideOf(slot)));
}

void BumpersCarsChallenge::resetCharacter(int slot) {
    Character& driver = *charVec[slot];
    driver.setPosition({getRandX(), SPAWN_Y});
    driver.ressurect();
    driver.setMood(Character::MOOD_SCARED);
    driver.car().visible = true;
    animateCar(driver, false, false);
    // Needs the new position: a car placed at 450 faces right and one at 720 faces left.
    face(driver, driver.x > SPAWN_FACING_X ? LEFT_END : RIGHT_END);
    // Clears what was set before the knock-out, so that the car does not drive off by itself on
    // its return.
    driver._left = driver._right = driver._up = driver._special = false;
    driver.alpha = 0;
    // The body comes at the end of the fade, so until then the car hangs at its spawn place and
    // cannot be bumped, driven or hit by the monster.
    Tween::to(driver, FADE_IN_SECONDS,
              {.alpha = 1, .onComplete = {this, &BumpersCarsChallenge::createCar, slot}});
}

double BumpersCarsChallenge::getRandX() {
    // The generator gives an index into the table and holds back the last four, so cars that
    // return shortly after one another get different places.
    return SPAWN_XS[randX.shuffleInt()];
}

// ---- The monster

// It sweeps the arena after each rest, lower every time, until it hits somebody.
void BumpersCarsChallenge::updateEnemy() {
    // During a rest the function returns before the collision test, so a waiting monster harms
    // nobody.
    if (enemy.counter > 0) {
        --enemy.counter;
        return;
    }
    enemy.enemyInstance().play();
    enemy.x += ENEMY_SPEED * enemy.movingDirection;
    // A step can overshoot the limit by less than its own 10 points, so the first step back is
    // within it again: from 1260 the monster returns to 1250, below 1252, and does not turn twice.
    if (enemy.x <= ENEMY_LEFT_X || enemy.x >= ENEMY_RIGHT_X) {
        turnEnemy();
        enemy.counter = ENEMY_REST_TICKS;
        // From 360 it goes to 410, 460 and so on; the sixth turn would give 660 and is held at
        // 650.
        enemy.y = std::min(enemy.y + ENEMY_DESCENT, ENEMY_BOTTOM_Y);
    }
    checkEnemyCollisions();
}

void BumpersCarsChallenge::checkEnemyCollisions() {
    bool hasHit = false;
    for (int slot = 0; slot < slotCount(); ++slot) {
        const Character& driver = *charVec[slot];
        // The loop goes on after a hit, so all the cars touched in this tick are knocked out,
        // while the monster leaves just once.
        if (driver.physicalBody && driver.car().child("hitBox").hitTestObject(enemy.enemyInstance())) {
            killCharacter(slot);
            hasHit = true;
        }
    }
    if (hasHit) {
        // The rest also keeps `updateEnemy` from moving the monster while the tween carries it
        // off.
        enemy.counter = ENEMY_REST_TICKS;
        Tween::to(enemy, 0.3,
                  {.y = by(-200),
                   .rotation = 720,
                   .alpha = 0,
                   .onComplete = {this, &BumpersCarsChallenge::onEnemyDead}});
    }
}

void BumpersCarsChallenge::onEnemyDead() {
    // The monster is put at the end it was heading for and then turned, so that it comes back
    // inwards: one that was moving right starts again at 1252, facing left. Turning it first would
    // place it at the opposite end, facing out.
    enemy.setPosition({enemy.movingDirection == RIGHT_END ? ENEMY_RIGHT_X : ENEMY_LEFT_X, ENEMY_TOP_Y});
    enemy.rotation = 0;
    enemy.alpha = 1;
    turnEnemy();
}

void BumpersCarsChallenge::turnEnemy() {
    enemy.movingDirection = -enemy.movingDirection;
    enemy.scaleX = -enemy.scaleX;
}

// ---- The end

void BumpersCarsChallenge::destroy() {
    PhysicsChallenge::destroy();
    DynAnimation::stopAllAnimations(*this);
    for (Character* driver : charVec) {
        driver->car().visible = true; // a winner who has just met the monster is revived
        animateCar(*driver, false, false);
    }
}

ResultLines BumpersCarsChallenge::resultLines() const {
    return {winnerLine(80), scoreLine("KILLS", 2), differenceLine(6)};
}

void BumpersCarsChallenge::checkAchievements() const {
    // Counted over all wins, and so checked whatever the result of this match; the awards below
    // need the player to be ahead.
    grantReachedGoals(totalWins(), WIN_AWARDS);
    if (isPlayerAhead()) {
        award(PARTNER_AWARDS[memberIn(PARTNER_SLOT)]);
        grantReachedGoals(lead(), LEAD_AWARDS);
        awardIf(!hasDied, ACH_BUMPERS_CARS_NO_DIE);
    }
}

} // namespace zorvane
