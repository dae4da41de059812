// Freefall!: tilting steers the fall past the monsters that pace above the clouds, and into a rising coin.
#pragma once

#include "actors/coin.hpp"
#include "minigames/minigame_sketch.hpp"

namespace zorvane {

class FreeFallGame : public MinigameSketch {
public:
    FreeFallGame();

    void init() override;
    void start() override;

private:
    void initAllEnemies();
    void update() override;
    void updateAllEnemies();
    void xAxisHandler();
    void yAxisHandler();
    void collisionChecker();
    void updateCoin();
    void scorePoint();
    void onClick(const Event& event) override;
    void onBoostStart() override;
    void onBoostEnd() override;

    Coin& coin = add<Coin>();
    double speedY = 8; // points a tick
    int speedLimit = 11;
    int currentSpeedBeforeBoost = 0;
    int coinsCollected = 0;
};

} // namespace zorvane
