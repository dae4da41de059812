// A monster that waits beside a field, flies across it and starts over, unless a ball bursts it on the way.
#pragma once

#include "actors/enemy.hpp"

namespace zorvane {

class CrossingMonster : public Object {
public:
    struct Route {
        double fieldWidth;
        int waitTicks;
        double seconds;
        double extraSeconds = 0; // at most, drawn for each crossing
    };

    // Gives the monster the player's skin and sends it to either side. It keeps its height.
    CrossingMonster(Enemy& enemy, const Route& route);

    // One tick.
    void update();
    bool isHitBy(const DisplayObject& ball) const;
    void burst();
    Point position() const { return enemy->position(); }

private:
    void reset();

    const Ref<Enemy> enemy;
    const Route route;
    int counter = 0; // ticks since it was sent to a side
};

} // namespace zorvane
