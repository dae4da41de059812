/*
 * Each leg is one linear tween whose completion runs turn, which flips the direction and starts
 * the next leg through play.
 */
#include "toolkit/looping_move.hpp"

#include "runtime/tween.hpp"

namespace zorvane {

LoopingMove::LoopingMove(int iniX, int finalX, int iniY, int finalY, DisplayObject& object,
                         double secondsPerLeg)
    : iniX(iniX), finalX(finalX), iniY(iniY), finalY(finalY), object(&object), duration(secondsPerLeg) {}

void LoopingMove::play(bool moveX, bool moveY) {
    if (!object || (!moveX && !moveY)) {
        return;
    }
    TweenVars leg{.ease = Ease::Linear, .onComplete = {this, &LoopingMove::turn, moveX, moveY}};
    if (moveX) {
        leg.x = isMovingToFinal ? finalX : iniX;
    }
    if (moveY) {
        leg.y = isMovingToFinal ? finalY : iniY;
    }
    Tween::to(*object, duration, leg);
}

void LoopingMove::turn(bool moveX, bool moveY) {
    // Flipped before play reads it, so that the next leg heads for the other end. The scale is set
    // outright, so any other horizontal scale is lost.
    isMovingToFinal = !isMovingToFinal;
    object->scaleX = isMovingToFinal ? -1 : 1;
    play(moveX, moveY);
}

} // namespace zorvane
