/*
 * Simulates a fall by holding the character's height and moving the clouds, monsters and coin
 * upwards. Each monster shares an index with a cloud and takes its height from it, so the two
 * lists must be equally long. `speedY` drives everything that rises, and the score lifts its limit
 * through `scorePoint`. The `update` steps run in order: monsters are placed first, then the
 * steering and the scrolling, then the hits and points.
 */
#include "minigames/free_fall_game.hpp"

#include "app/main.hpp"
#include "platform/random.hpp"
#include "runtime/stage.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/global_accelerometer.hpp"

namespace zorvane {
namespace {

constexpr double START_DROP = 70;     // points below the top of the content
constexpr double STEERING = 25;       // points a tick, for each g of tilt
constexpr double ACCELERATION = 0.01; // points a tick, gained each tick
constexpr int LOWEST_LIMIT = 10;      // points a tick
constexpr int HIGHEST_LIMIT = 20;
constexpr int TURBO_SPEED = 30;
constexpr int SCORE_PER_LIMIT_STEP = 3;

constexpr int CLOUD_COUNT = 5; // each has its monster
constexpr int CLOUD_SPACING = 700;
constexpr double EXIT_ABOVE_TOP = 110;

constexpr double LIVE_CHANCE = 0.7;
constexpr double ENEMY_HOVER = 90; // points above its cloud, and up to the spread more
constexpr double ENEMY_HOVER_SPREAD = 60;
constexpr double ENEMY_START_X = 100;
constexpr double ENEMY_START_SPREAD = 668;
constexpr int ENEMY_SLOW_PACE = 2; // points a tick; half of them are one faster
constexpr double PACE_LEFT = 30;
constexpr double PACE_RIGHT = 738;
// A monster's `index`: only one that came in alive scores.
enum Arming { DISARMED, ARMED };

constexpr Point COIN_START{300, 1200};
constexpr double COIN_LEFT = 30; // of its centre
constexpr double COIN_SPREAD = 730;
constexpr int COINS_FOR_AWARD = 10;
constexpr double TAP_VOLUME = 0.8;

bool hasRisenOutOfSight(const DisplayObject& object) {
    return object.y < Main::mainObject->getTopBarHomeY() - EXIT_ABOVE_TOP;
}

// Its `speedY` is its extra height above the cloud.
void randomizeEnemy(Enemy& enemy) {
    enemy.x = ENEMY_START_X + Random::next() * ENEMY_START_SPREAD;
    // The cast gives 0 or 1, so the pace is 2 or 3. The start may lie as far right as 768, from
    // where `pace` pulls it back to 738.
    enemy.speedX = ENEMY_SLOW_PACE + static_cast<int>(Random::next() * 2);
    enemy.speedY = static_cast<int>(Random::next() * ENEMY_HOVER_SPREAD);
}

// Hides only the instance inside, so the monster goes on following its cloud and pacing until a
// later draw revives it.
void disableEnemy(Enemy& enemy) {
    enemy.isSolid = false;
    enemy.enemyInstance().visible = false;
}

void pace(Enemy& enemy) {
    enemy.x += enemy.speedX * enemy.movingDirection;
    if (enemy.x < PACE_LEFT || enemy.x > PACE_RIGHT) {
        // Pulling it back to the edge before turning keeps it from being outside again on the next
        // tick and turning once more.
        enemy.x = std::clamp(enemy.x, PACE_LEFT, PACE_RIGHT);
        enemy.movingDirection = -enemy.movingDirection;
        enemy.scaleX = -enemy.scaleX;
    }
}

} // namespace

FreeFallGame::FreeFallGame() : MinigameSketch("minigames/FreeFallGame") {}

void FreeFallGame::init() {
    MinigameSketch::init();
    scrollableScenario.setSkyMode();
    scrollableScenario.addCloud(CLOUD_COUNT, CLOUD_SPACING);
    initAllEnemies();
    coin.setPosition(COIN_START);
    character.y = Main::mainObject->getScrollableContentYPosition() + START_DROP;
}

void FreeFallGame::initAllEnemies() {
    scrollableScenario.addEnemy(CLOUD_COUNT);
    for (const Ref<Enemy>& enemy : scrollableScenario.enemies) {
        enemy->visible = true;
        enemy->enemyInstance().play();
        randomizeEnemy(*enemy);
        // All begin disabled, so the first clouds come up empty; a monster can appear only after
        // it has left at the top.
        disableEnemy(*enemy);
    }
}

void FreeFallGame::start() {
    MinigameSketch::start();
    addActivity(ACTIVITY_ACCELEROMETER);
}

void FreeFallGame::update() {
    MinigameSketch::update();
    if (firstTouch) {
        updateAllEnemies();
        xAxisHandler();
        yAxisHandler();
        collisionChecker();
        updateCoin();
    } else {
        scrollableScenario.translateCloudsHorizontallyOnly();
    }
}

void FreeFallGame::updateAllEnemies() {
    for (int i = 0; i < CLOUD_COUNT; ++i) {
        Enemy& enemy = *scrollableScenario.enemies[i];
        // With the cloud at 1000 and an extra height of 30, the monster is at 880.
        enemy.y = scrollableScenario.clouds[i]->y - ENEMY_HOVER - enemy.speedY;
        if (hasRisenOutOfSight(enemy)) {
            // About seven in ten come back alive. The draw is made again on each tick that finds
            // the monster up there, so the last one counts.
            if (Random::next() < LIVE_CHANCE) {
                enemy.reset();
            } else {
                disableEnemy(enemy);
            }
            randomizeEnemy(enemy);
        }
        // A monster revived above the screen is already higher than the character and would score
        // at once. Arming it only below the stage makes the character really fall past it first.
        if (enemy.y > Stage::HEIGHT && enemy.isSolid) {
            enemy.index = ARMED;
        }
        pace(enemy);
    }
}

void FreeFallGame::xAxisHandler() {
    // The tilt has no effect while the character is rotating.
    if (!isRotating) {
        // Tilt and movement have opposite signs: a reading of 0.2 moves the character 5 points to
        // the left. A reading of exactly 0 faces it left too.
        const double step = -STEERING * GlobalAccelerometer::getX();
        character.x += step;
        faceTowards(step > 0 ? 1 : -1);
    }
}

void FreeFallGame::yAxisHandler() {
    // The clouds move by whole points, so a speed of 8.9 shifts them by 8; the coin moves by the
    // full value.
    scrollableScenario.setSpeedAndTranslateVertically(static_cast<int>(speedY));
    // During the turbo the limit must stay out of it, or it would cut 30 down to 20 or less.
    if (!isBoosting) {
        speedY = std::min<double>(speedY + ACCELERATION, speedLimit);
    }
}

void FreeFallGame::collisionChecker() {
    for (const Ref<Enemy>& enemy : scrollableScenario.enemies) {
        if (checkCollisionWithObject(*enemy) || checkCollisionWithObjectSecondCharacter(*enemy)) {
            takeHitFrom(*enemy);
        }
        if (enemy->index == ARMED && character.y > enemy->y) {
            // Disarming at the moment of passing makes each monster score once for each trip.
            enemy->index = DISARMED;
            scorePoint();
        }
    }
}

void FreeFallGame::updateCoin() {
    // A collected coin is moved on like any other, and returns only after leaving at the top.
    coin.y -= speedY;
    if (hasRisenOutOfSight(coin)) {
        // The range is meant for the centre, which thus falls between 30 and 760, so the offset of
        // the centre is taken off to get the position.
        coin.setPosition({COIN_LEFT + COIN_SPREAD * Random::next() - Coin::CENTER.x, COIN_START.y});
        coin.reset();
    }
    if (checkCollisionWithObject(coin)) {
        coin.destroy();
        scorePoint();
        // Testing for equality asks for the award once, at the tenth coin, and not for the later
        // ones.
        if (++coinsCollected == COINS_FOR_AWARD) {
            Main::mainObject->getAward(ACH_COLLECT_TEN);
        }
    }
}

void FreeFallGame::scorePoint() {
    incrementAndReportScore();
    // Integer division adds one for each three points: a score of 6 gives 12, and from 30 on the
    // limit stays at 20.
    speedLimit = std::min(LOWEST_LIMIT + score / SCORE_PER_LIMIT_STEP, HIGHEST_LIMIT);
}

void FreeFallGame::onClick(const Event& event) {
    if (!firstTouch) {
        Main::playSound(SND_CHANGE, TAP_VOLUME);
        character.setMood(Character::MOOD_WTF);
    }
    MinigameSketch::onClick(event);
}

void FreeFallGame::onBoostStart() {
    MinigameSketch::onBoostStart();
    rotateForBoost();
    // The fraction is dropped on saving, so 9.87 comes back as 9 when the turbo ends.
    currentSpeedBeforeBoost = static_cast<int>(std::exchange(speedY, TURBO_SPEED));
}

void FreeFallGame::onBoostEnd() {
    MinigameSketch::onBoostEnd();
    speedY = currentSpeedBeforeBoost;
}

} // namespace zorvane
