/*
 * Sends monsters in from a ring around the character, one at a time, from a shuffled queue of
 * directions. A tick counts towards the next launch and then tests the monsters for hits. A tap or
 * a hit bursts a monster, and when the burst ends, resetEnemy puts its direction back in the
 * queue. Taps gradually shorten the wait between launches and then the flights. The overrides call
 * the base first, because it looks after firstTouch, score and isBoosting, which are read here.
 */
#include "minigames/monster_tap_game.hpp"

#include "toolkit/display_settings.hpp"
#include "toolkit/dyn_transition.hpp"
#include "toolkit/random_generator.hpp"
#include "toolkit/screen.hpp"

#include <numbers>

namespace zorvane {
namespace {

struct Approach {
    double scaleX;   // these two turn the monster to face the middle
    double rotation; // degrees
    double seconds;
};

// Clockwise from the right. A monster's `index` is its direction.
constexpr std::array<Approach, 8> APPROACHES{{
    {1, 0, 3.5},
    {1, 45, 2.5},
    {1, 90, 2.5},
    {-1, -45, 2.5},
    {-1, 0, 3.5},
    {-1, 45, 2.5},
    {-1, 90, 2.5},
    {1, -45, 2.5},
}};
constexpr int DIRECTION_COUNT = APPROACHES.size();
constexpr int LAUNCH_MARGIN = 100; // points beyond half the screen's height

constexpr int SCORE_PER_LEVEL = 8;
constexpr int SHORTEST_INTERVAL = 4; // ticks
constexpr double DEDUCTION_SECONDS = 0.3;
constexpr int MAX_DEDUCTIONS = 6;

constexpr int TURBO_INTERVAL_CUT = 3; // ticks
constexpr double TURBO_FLIGHT_SECONDS = 1;
constexpr double FLASH_SECONDS = 0.5;
constexpr Color FLASH_COLOR = 0xFFFFFF;

constexpr int BLINK_TICKS = 15;
constexpr double CLOUD_LIFT = 400; // points

int getTotalHeight() {
    return static_cast<int>(Screen::getAdditionalHeight() + Stage::HEIGHT);
}

} // namespace

MonsterTapGame::MonsterTapGame() : MinigameSketch("minigames/MonsterTapGame") {}

void MonsterTapGame::init() {
    keepsChildrenPressable = true;
    MinigameSketch::init();
    enableBoostButton();
    incrementWhenKillObject = true;
    invencibleTicks = BLINK_TICKS;
    // The character and the tutorial take no presses, so neither can come between the finger and a
    // monster.
    DisplaySettings::disableMouseInteraction(character);
    DisplaySettings::disableMouseInteraction(child("tutorial"));
    // Half the total height above the stage's bottom edge. This must precede initStuff, which
    // measures the monsters' starting points from the character.
    character.y = Stage::HEIGHT - getTotalHeight() / 2.0;

    scrollableScenario.setMiniSkyMode();
    scrollableScenario.addCloud(1);
    scrollableScenario.clouds.front()->y -= CLOUD_LIFT;
    initEnemies();
    initStuff();
}

void MonsterTapGame::initEnemies() {
    scrollableScenario.addEnemy(DIRECTION_COUNT);
    for (int direction = 0; direction < DIRECTION_COUNT; ++direction) {
        Enemy& enemy = *scrollableScenario.enemies[direction];
        // The index must stay equal to the monster's place in `enemies`, because the queue holds
        // indices and updateCounter looks the monsters up by them.
        enemy.index = direction;
        enemy.scaleX = APPROACHES[direction].scaleX;
        enemy.rotation = APPROACHES[direction].rotation;
        enemy.enemyInstance().play();
        enemy.add<Clip>("minigames/TapTarget");
    }
}

// Calls every monster back to its start, in a new order.
void MonsterTapGame::initStuff() {
    queue.clear();
    for (const Ref<Enemy>& enemy : scrollableScenario.enemies) {
        resetEnemy(*enemy);
    }
    RandomGenerator::randomizeVector(queue);
}

// A burst that ends after the turbo has sent every monster back finds its direction in the queue already.
void MonsterTapGame::resetEnemy(Enemy& enemy) {
    setEnemyInitialPosition(enemy);
    if (std::ranges::count(queue, enemy.index) == 0) {
        queue.push_back(enemy.index);
    }
}

void MonsterTapGame::setEnemyInitialPosition(Enemy& enemy) {
    const int radius = getTotalHeight() / 2 + LAUNCH_MARGIN;
    // The y axis points down, so the angles run clockwise. With a total height of 1000 the radius
    // is 600, and index 1, at 45 degrees, starts about 424 points right of the character and 424
    // below it.
    const double angle = 2 * std::numbers::pi * enemy.index / DIRECTION_COUNT;
    Tween::killTweensOf(enemy);
    enemy.reset();
    enemy.visible = false;
    enemy.mouseEnabled = true;
    enemy.setPosition(character.position() + Point{radius * std::cos(angle), radius * std::sin(angle)});
}

void MonsterTapGame::update() {
    MinigameSketch::update();
    scrollableScenario.translateCloudsHorizontallyOnly();
    if (firstTouch) {
        updateCounter();
        checkCollisions();
    }
}

void MonsterTapGame::updateCounter() {
    if (++counter < callNextIndex) {
        return;
    }
    counter = 0;
    // One still in flight goes to the back, and each waits its turn only once.
    for (size_t looks = queue.size(); looks > 0; --looks) {
        Enemy& enemy = *scrollableScenario.enemies[queue.front()];
        queue.erase(queue.begin());
        if (Tween::isTweening(enemy)) {
            queue.push_back(enemy.index);
            continue;
        }
        enemy.visible = true;
        Tween::to(enemy, getTime(enemy.index), {.x = character.x, .y = character.y, .ease = Ease::Linear});
        return;
    }
}

double MonsterTapGame::getTime(int direction) const {
    // The cap on deductions keeps this positive: a flight of 2.5 seconds comes down to 2.5 - 6 *
    // 0.3 = 0.7 at the least. A monster in flight keeps the time it was launched with.
    return isBoosting ? TURBO_FLIGHT_SECONDS : APPROACHES[direction].seconds - deductions * DEDUCTION_SECONDS;
}

void MonsterTapGame::checkCollisions() {
    for (const Ref<Enemy>& enemy : scrollableScenario.enemies) {
        if (!checkCollisionWithObject(*enemy)) {
            // Smoke must not take a tap that is meant for a monster behind it.
            enemy->mouseEnabled = enemy->isSolid;
        } else if (selectedBoost == SUPER_PROTECTION_BOOST) {
            takeHitFrom(*enemy); // it clings on, and wears the shield down until it is tapped
        } else {
            collisionHandler();
            burst(*enemy);
        }
    }
    if (!isAlive) {
        for (const Ref<Enemy>& enemy : scrollableScenario.enemies) {
            Tween::killTweensOf(*enemy);
        }
    }
}

void MonsterTapGame::burst(Enemy& enemy) {
    Tween::killTweensOf(enemy);
    enemy.destroy(true, {this, &MonsterTapGame::resetEnemy});
}

void MonsterTapGame::onClick(const Event& event) {
    MinigameSketch::onClick(event);
    // A monster that is already bursting is not solid, so a second tap on it earns nothing.
    if (auto* enemy = dynamic_cast<Enemy*>(event.target); enemy && enemy->isSolid) {
        handleEnemyTap(*enemy);
    }
}

void MonsterTapGame::handleEnemyTap(Enemy& enemy) {
    burst(enemy);
    incrementAndReportScore();
    if (score % SCORE_PER_LEVEL != 0) {
        return;
    }
    // The interval shrinks first, the flights after it. At a point a tap and without Turbo Mode,
    // going from 20 ticks to 4 takes 16 steps of 8 points, up to a score of 128, and the six
    // deductions are used up at 176.
    if (callNextIndex > SHORTEST_INTERVAL) {
        --callNextIndex;
    } else if (deductions < MAX_DEDUCTIONS) {
        ++deductions;
    }
}

void MonsterTapGame::onBoostStart() {
    MinigameSketch::onBoostStart();
    // Even the shortest interval stays positive, at 4 - 3 = 1, which is a launch on each tick
    // while a monster is free.
    callNextIndex -= TURBO_INTERVAL_CUT;
    counter = 0;
    flashAndScore();
    for (const Ref<Enemy>& enemy : scrollableScenario.enemies) {
        // Waiting monsters are invisible and bursting ones are not solid, so both are left alone.
        if (enemy->visible && enemy->isSolid) {
            burst(*enemy);
        }
    }
}

void MonsterTapGame::onBoostEnd() {
    MinigameSketch::onBoostEnd();
    // This must give back exactly what onBoostStart took, or the interval would drift with each
    // turbo.
    callNextIndex += TURBO_INTERVAL_CUT;
    flashAndScore();
    // Recalls the monsters launched at turbo pace, so that no one-second flight lasts into normal
    // play.
    initStuff();
}

void MonsterTapGame::flashAndScore() {
    DynTransition::performFadingTransitionWithoutInitialTween(*this, FLASH_SECONDS, {}, FLASH_COLOR);
    incrementAndReportScore();
}

} // namespace zorvane
