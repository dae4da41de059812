// Walks an object back and forth between two points, mirroring it at each turn, for as long as its owner
// keeps the walk and the object's tweens are not killed.
#pragma once

#include "runtime/display_object.hpp"

namespace zorvane {

class LoopingMove : public Object {
public:
    LoopingMove(int iniX, int finalX, int iniY, int finalY, DisplayObject& object, double secondsPerLeg);

    // The first leg leads from wherever the object is to the second point.
    void play(bool moveX, bool moveY);

    int iniX;
    int finalX;
    int iniY;
    int finalY;
    bool isMovingToFinal = true;

private:
    void turn(bool moveX, bool moveY);

    WeakRef<DisplayObject> object;
    double duration;
};

} // namespace zorvane
