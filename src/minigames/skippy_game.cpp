/*
 * Lets the character run across the screen at one height and moves the walls down past it when it
 * dashes up. Once the next wall is far enough below, roundSwitch scores it and marks its monster,
 * which slides in when the character next runs off the right edge. When the scenery reuses a wall,
 * resetEnemy parks its monster again. A wall and its monster share a position in their lists,
 * while the monster's own index field holds its state.
 */
#include "minigames/skippy_game.hpp"

#include "app/main.hpp"
#include "state/shared_interface.hpp"

namespace zorvane {
namespace {

constexpr int DASH_SPEED = 40; // points a tick
constexpr int GRAVITY = 2;     // points a tick, lost each tick
constexpr int FALL_SPEED = 10;
constexpr int TURBO_SPEED = 30;
constexpr double DASH_TILT = -5; // degrees
constexpr double DASH_VOLUME = 0.8;

constexpr double TOP_RUN_SPEED = 12; // points a tick
constexpr double RUN_SPEED_AFTER_TURBO = 11;
constexpr double RUN_SPEED_STEP = 0.5;
constexpr int SCORE_PER_SPEED_STEP = 50;

constexpr int CLOUD_COUNT = 6;
constexpr int CLOUD_SPACING = 500; // points
constexpr int WALL_COUNT = 4;      // each has its monster
constexpr int WALL_OFFSET = -970;
constexpr int GAP_ROOM = 165;      // beyond the character's width
constexpr int HEADROOM = 220;      // from a floor line up to its wall
constexpr double FLOOR_DEPTH = 20; // how far the character may sink below that line
constexpr double WALL_PASSED = 80; // points below the character

constexpr double ENEMY_HOVER = 180; // points above its wall
constexpr double ENEMY_PARKING_X = 1000;
constexpr double SLIDE_SECONDS = 0.3;
// A monster's `index`. Once its wall is passed, it waits for the character's next lap to slide in.
enum EnemyState { ENEMY_HIDDEN, ENEMY_TWEENING_IN, ENEMY_MOVING };

constexpr int PET_TICKS = 300;

} // namespace

SkippyGame::SkippyGame() : MinigameSketch("minigames/SkippyGame") {}

void SkippyGame::init() {
    MinigameSketch::init();
    enableBoostButton();
    scrollableScenario.direction = -1;
    scrollableScenario.addCloud(CLOUD_COUNT, CLOUD_SPACING);
    scrollableScenario.addPipeBundleForGame(WALL_COUNT, HEADROOM + originalCharacterHeight, WALL_OFFSET,
                                            Pipe::VERTICAL_DOUBLE, originalCharacterWidth + GAP_ROOM);
    scrollableScenario.onPipeReset = {this, &SkippyGame::resetEnemy};
    initAllEnemies();
    character.y = floorLine();
}

void SkippyGame::initAllEnemies() {
    scrollableScenario.addEnemy(WALL_COUNT);
    for (int i = 0; i < WALL_COUNT; ++i) {
        Enemy& enemy = *scrollableScenario.enemies[i];
        enemy.visible = true;
        enemy.scaleX = 1;
        enemy.enemyInstance().play();
        resetEnemy(i);
    }
}

void SkippyGame::resetEnemy(int wallIndex) {
    Enemy& enemy = *scrollableScenario.enemies[wallIndex];
    // A slide still running would pull the monster back out of its parking place, which lies
    // beyond limitRight and so out of sight.
    Tween::killTweensOf(enemy);
    enemy.reset();
    enemy.x = ENEMY_PARKING_X;
    enemy.index = ENEMY_HIDDEN;
}

int SkippyGame::getPreviousPipe() const {
    // Adding WALL_COUNT keeps the remainder from going negative: wall 0 gives (0 + 4 - 1) % 4 = 3,
    // where -1 % 4 would be -1.
    return (nextPipeIndex + WALL_COUNT - 1) % WALL_COUNT;
}

double SkippyGame::floorLine() const {
    return nextPipe().y + HEADROOM;
}

void SkippyGame::update() {
    // Read before the base update, which brings the character round to the other edge and so would
    // hide the crossing.
    const bool wraps = character.x > limitRight;
    MinigameSketch::update();
    if (isBoosting) {
        scrollableScenario.setSpeedAndTranslateVertically(TURBO_SPEED);
    } else {
        if (firstTouch) {
            yAxisHandler();
        }
        character.x += speedX;
    }
    if (!firstTouch && SharedInterface::getSelectedItem(CHARACTERS) == Character::BRISCO) {
        waitForPet(FLIMMET, PET_TICKS, character.y);
    }
    // From the floor line, the next wall starts 220 points above the character and has to end more
    // than 80 below it, so over 300 must go by. A dash covers 40 + 38 + ... + 22 = 310 by its
    // tenth tick.
    if (nextPipe().y - character.y > WALL_PASSED) {
        roundSwitch();
    }
    updateEnemies(wraps);
    updatePet();
    collisionChecker();
}

void SkippyGame::yAxisHandler() {
    const bool isDashing = speedY > 0;
    const double depth = character.y - floorLine();
    if (isDashing || depth < 0) {
        scrollableScenario.setSpeedAndTranslateVertically(speedY);
    } else if (depth > FLOOR_DEPTH) {
        // At the full fall speed of -10 this lifts the character 5 points a tick, until it is
        // within FLOOR_DEPTH again.
        scrollableScenario.setSpeedAndTranslateVertically(-speedY / 2);
    }
    scrollableScenario.translateCloudsVertically();
    character.rotation = isDashing ? DASH_TILT : 0;
    character.setMood(isDashing ? Character::MOOD_WTF : Character::MOOD_DETERMINED);
    if (speedY > -FALL_SPEED) {
        speedY -= GRAVITY;
    }
}

void SkippyGame::roundSwitch() {
    // Marked before onPipeComplete, which moves nextPipeIndex on to the wall above.
    scrollableScenario.enemies[nextPipeIndex]->index = ENEMY_TWEENING_IN;
    onPipeComplete();
    if (score % SCORE_PER_SPEED_STEP == 0 && speedX < TOP_RUN_SPEED) {
        speedX += RUN_SPEED_STEP;
    }
}

void SkippyGame::updateEnemies(bool hasWrapped) {
    for (int i = 0; i < WALL_COUNT; ++i) {
        Enemy& enemy = *scrollableScenario.enemies[i];
        const Pipe& wall = *scrollableScenario.pipes[i];
        enemy.y = wall.y - ENEMY_HOVER;
        if (hasWrapped && enemy.index == ENEMY_TWEENING_IN) {
            enemy.index = ENEMY_MOVING;
            Tween::to(enemy, SLIDE_SECONDS, {.x = wall.x, .ease = Ease::Linear});
        }
    }
}

void SkippyGame::collisionChecker() {
    Pipe& wallBelow = *scrollableScenario.pipes[getPreviousPipe()];
    Enemy& enemy = *scrollableScenario.enemies[getPreviousPipe()];
    // The character is between these two walls. The monster of the upper one is still parked, so
    // only the lower one's is tested.
    if (checkCollisionWithObject(nextPipe()) || checkCollisionWithObject(wallBelow)) {
        collisionHandler();
    } else if (checkCollisionWithObject(enemy)) {
        takeHitFrom(enemy);
    }
    checkCollisionWithPet();
}

void SkippyGame::onClick(const Event& event) {
    MinigameSketch::onClick(event);
    if (!isBoosting) {
        const bool isInTheAir = character.y < floorLine();
        // This replaces what is left of the last dash instead of adding to it. A full dash from
        // the floor climbs 40 + 38 + ... + 2 = 420 points, and one begun in the air 41 + 39 + ...
        // + 1 = 441.
        speedY = isInTheAir ? DASH_SPEED + 1 : DASH_SPEED;
        Main::playSound(SND_CHANGE, DASH_VOLUME);
    }
}

void SkippyGame::onBoostStart() {
    MinigameSketch::onBoostStart();
    rotateForBoost();
}

void SkippyGame::onBoostEnd() {
    MinigameSketch::onBoostEnd();
    speedX = RUN_SPEED_AFTER_TURBO;
    // Clears the floor that the character comes out on and the next one up.
    for (const int wallIndex : {getPreviousPipe(), nextPipeIndex}) {
        scrollableScenario.enemies[wallIndex]->destroy(false);
    }
}

} // namespace zorvane
