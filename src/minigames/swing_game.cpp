/*
 * Moves a shaft of walls down past a character that is pulled sideways, with a monster patrolling
 * between two of the walls. Before the first tap, a tick goes to waiting for the pet. After it, a
 * tick moves the walls, then the character, then the monster, whose height is derived from a wall,
 * and tests for hits last, against the new positions. A passed wall scores through onPipeComplete,
 * a passed monster in enemyUpdate.
 */
#include "minigames/swing_game.hpp"

#include "app/main.hpp"
#include "state/shared_interface.hpp"

namespace zorvane {
namespace {

constexpr int CLIMB_SPEED = 10; // points a tick
constexpr int TURBO_SPEED = 50;
constexpr double MAX_SIDE_SPEED = 14;

constexpr int CLOUD_COUNT = 6;
constexpr int CLOUD_SPACING = 500; // points
constexpr int WALL_COUNT = 3;
constexpr int WALL_SPACING = 900;
constexpr int WALL_OFFSET = 100;
constexpr int GAP_ROOM = 260;      // beyond the character's width
constexpr double WALL_PASSED = 40; // points below the character

constexpr int PATROL_LEFT = 100;
constexpr int PATROL_RIGHT = 668;
constexpr double PATROL_SECONDS = 3; // each way
constexpr double ENEMY_PASSED = 30;  // it scores between these, in points below the character
constexpr double ENEMY_LONG_PASSED = 100;
constexpr double ENEMY_EXIT_Y = 1200;

constexpr int PET_TICKS = 200;
constexpr double PET_DROP = 1200; // points below the first wall
constexpr int TAPS_FOR_AWARD = 100;
constexpr double TAP_VOLUME = 0.8;

} // namespace

SwingGame::SwingGame() : MinigameSketch("minigames/SwingGame") {}

void SwingGame::init() {
    MinigameSketch::init();
    scrollableScenario.direction = -1;
    scrollableScenario.addCloud(CLOUD_COUNT, CLOUD_SPACING);
    scrollableScenario.addPipeBundleForGame(WALL_COUNT, WALL_SPACING, WALL_OFFSET, Pipe::VERTICAL_DOUBLE,
                                            originalCharacterWidth + GAP_ROOM);
    initEnemy();
}

void SwingGame::initEnemy() {
    scrollableScenario.addEnemy(1);
    enemy().visible = true;
    enemy().scaleX = -1; // the first leg leads to the right
    enemy().enemyInstance().play();
    enemy().setLoopingMode(PATROL_LEFT, 0, PATROL_RIGHT, 0, PATROL_SECONDS, true, false);
    enemyUpdate();
}

void SwingGame::update() {
    MinigameSketch::update();
    if (firstTouch) {
        yAxisHandler();
        xAxisHandler();
        enemyUpdate();
        collisionChecker();
    } else {
        waitForPet(SKADDLE, PET_TICKS, petY());
    }
    updatePet();
    if (pet) {
        pet->y = petY();
    }
}

// The pet sinks with the walls.
double SwingGame::petY() const {
    return scrollableScenario.pipes.front()->y + PET_DROP;
}

void SwingGame::yAxisHandler() {
    scrollableScenario.setSpeedAndTranslateVertically(isBoosting ? TURBO_SPEED : CLIMB_SPEED);
    if (nextPipe().y - character.y > WALL_PASSED) {
        onPipeComplete();
    }
}

void SwingGame::xAxisHandler() {
    // The speed changes by 1 a tick, so a tap does not turn the character at once: from the full
    // 14 it drifts on for 13 + 12 + ... + 1 = 91 points before it starts back.
    speedX = std::clamp(speedX + fakeGravity, -MAX_SIDE_SPEED, MAX_SIDE_SPEED);
    character.x += speedX;
}

// The monster keeps halfway between the first two walls.
void SwingGame::enemyUpdate() {
    enemy().y = scrollableScenario.pipes[1]->y + WALL_SPACING / 2.0;
    const double lead = enemy().y - character.y;
    // The flag limits the monster to one point a pass, and the upper bound stops another once the
    // flag is cleared further down. The window is 70 points wide, so even turbo steps of 50 cannot
    // jump over it.
    if (!hasPassedThroughEnemy && lead > ENEMY_PASSED && lead < ENEMY_LONG_PASSED) {
        hasPassedThroughEnemy = true;
        incrementAndReportScore();
    }
    if (enemy().y > ENEMY_EXIT_Y) {
        hasPassedThroughEnemy = false;
        enemy().reset();
    }
}

void SwingGame::collisionChecker() {
    if (checkCollisionWithObject(nextPipe()) || checkCollisionWithObject(enemy())) {
        collisionHandler();
    }
    checkCollisionWithPet();
}

void SwingGame::onClick(const Event& event) {
    // Tested before the base version sets firstTouch, so the first tap starts play without
    // reversing the pull.
    if (firstTouch) {
        fakeGravity = -fakeGravity;
        flipCharacter();
    }
    MinigameSketch::onClick(event);
    Main::playSound(SND_CHANGE, TAP_VOLUME);
    // The equality gives the award once a game, on the 100th tap, with the first tap counted too.
    if (++tapCount == TAPS_FOR_AWARD) {
        Main::mainObject->getAward(ACH_FLIP);
    }
}

void SwingGame::onBoostStart() {
    MinigameSketch::onBoostStart();
    rotateForBoost();
}

} // namespace zorvane
