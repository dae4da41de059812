// Dash up!: the bird runs round and round a floor, and a tap dashes it up through the gap to the next one.
#pragma once

#include "minigames/minigame_sketch.hpp"

namespace zorvane {

class SkippyGame : public MinigameSketch {
public:
    SkippyGame();

    void init() override;

private:
    void initAllEnemies();
    void resetEnemy(int wallIndex);
    void update() override;
    void yAxisHandler();
    void roundSwitch();
    void updateEnemies(bool hasWrapped);
    void collisionChecker();
    void onClick(const Event& event) override;
    void onBoostStart() override;
    void onBoostEnd() override;

    // The index of the wall below the present floor, and of the monster on it.
    int getPreviousPipe() const;
    double floorLine() const;

    int speedY = -10;   // points a tick, upwards; it is the scenery that moves
    double speedX = 10; // points a tick
};

} // namespace zorvane
