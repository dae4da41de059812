/*
 * Puts a monster in the player's skin, sets it patrolling and bursts it. Bursting hides the
 * monster at once and plays the explosion, which reports through a script near its end to the
 * callback kept from that call. Readying and reset both rewind the explosion, but only reset makes
 * the hidden monster visible again.
 */
#include "actors/enemy.hpp"

#include "app/main.hpp"
#include "platform/random.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/looping_move.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {
namespace {

const ClipClass<Enemy> clipClass("Enemy");

} // namespace

Enemy::Enemy(const Symbol& symbol) : Clip(symbol) {
    explosion.addFrameScript(explosion.totalFrames() - 1, {this, &Enemy::onTotalFrames});
}

void Enemy::setFrame(int skinIndex) {
    gotoAndStop(skinIndex + 1);
}

void Enemy::setFrameBasedOnSelectedEnemy(int direction) {
    // The skin goes first, since it replaces the monster that stop() must reach.
    setFrame(SharedInterface::getSelectedItem(ENEMIES));
    enemyInstance().stop();
    explosion.gotoAndStop(1);
    isSolid = true;
    isDestroying = false;
    tweenPointer = nullptr;
    mouseChildren = false;

    if (direction == FACE_RANDOMLY) {
        direction = Random::next() <= 0.5 ? FACE_RIGHT : FACE_LEFT;
    }
    movingDirection = direction;
    if (direction == FACE_RIGHT) {
        scaleX = -scaleX;
    }
}

void Enemy::setLoopingMode(int iniX, int iniY, int finalX, int finalY, double secondsPerLeg, bool moveX,
                           bool moveY) {
    // LoopingMove is given both x values before both y values, unlike this method.
    loopingMove = make<LoopingMove>(iniX, finalX, iniY, finalY, *this, secondsPerLeg);
    loopingMove->play(moveX, moveY);
}

void Enemy::destroy(bool withSound, Callback<Enemy&> callback) {
    isSolid = false;
    enemyInstance().visible = false;
    explosion.play();
    onDestroyFinished = std::move(callback);
    if (withSound) {
        Main::playSound(SND_HIT_HARD);
    }
}

void Enemy::onTotalFrames() {
    onDestroyFinished(*this);
}

void Enemy::reset() {
    isSolid = true;
    isDestroying = false;
    isTweening = false;
    explosion.gotoAndStop(1);
    onDestroyFinished = nullptr;
    enemyInstance().visible = true;
}

} // namespace zorvane
