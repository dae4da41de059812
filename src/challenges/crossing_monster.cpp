/*
 * Tweens an enemy across a field in a cycle of waiting, crossing and reset. The counter drives it:
 * update starts the crossing when the wait is over, and reset, called after the crossing or a
 * burst, picks a side and begins the wait again.
 */
#include "challenges/crossing_monster.hpp"

#include "platform/random.hpp"

namespace zorvane {

namespace {

constexpr double LEFT_MARGIN = 86; // points beyond the field
constexpr double RIGHT_MARGIN = 88;

} // namespace

CrossingMonster::CrossingMonster(Enemy& enemy, const Route& route) : enemy(&enemy), route(route) {
    enemy.setFrameBasedOnSelectedEnemy();
    reset();
}

void CrossingMonster::reset() {
    counter = 0;
    enemy->reset();
    const bool startsLeft = Random::next() < 0.5;
    enemy->x = startsLeft ? -LEFT_MARGIN : route.fieldWidth + RIGHT_MARGIN;
    enemy->scaleX = startsLeft ? -1 : 1;
}

void CrossingMonster::update() {
    // With waitTicks 3, calls 1 to 3 wait and call 4 starts the crossing; later calls just count.
    if (counter++ != route.waitTicks) {
        return;
    }
    enemy->enemyInstance().play();
    Tween::to(*enemy, route.seconds + route.extraSeconds * Random::next(),
              {.x = enemy->x < 0 ? route.fieldWidth + RIGHT_MARGIN : -LEFT_MARGIN,
               .ease = Ease::Linear,
               .onComplete = {this, &CrossingMonster::reset}});
}

bool CrossingMonster::isHitBy(const DisplayObject& ball) const {
    return counter > route.waitTicks && enemy->isSolid && ball.hitTestObject(enemy->enemyInstance());
}

void CrossingMonster::burst() {
    // Killed first, so that the crossing's end cannot call reset during the burst.
    Tween::killTweensOf(*enemy);
    enemy->destroy(true, {this, &CrossingMonster::reset});
}

} // namespace zorvane
