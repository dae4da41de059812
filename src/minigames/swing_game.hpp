// Swing & Avoid: the bird climbs through a shaft of walls, and every tap reverses the sideways pull on it.
#pragma once

#include "minigames/minigame_sketch.hpp"

namespace zorvane {

class SwingGame : public MinigameSketch {
public:
    SwingGame();

    void init() override;

private:
    void initEnemy();
    void update() override;
    void yAxisHandler();
    void xAxisHandler();
    void enemyUpdate();
    void collisionChecker();
    void onClick(const Event& event) override;
    void onBoostStart() override;

    Enemy& enemy() const { return *scrollableScenario.enemies.front(); }
    double petY() const;

    double speedX = 0;      // points a tick
    double fakeGravity = 1; // points a tick, gained each tick
    int tapCount = 0;
    bool hasPassedThroughEnemy = false;
};

} // namespace zorvane
