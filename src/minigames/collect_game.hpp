// Collect the coins!: holding climbs and letting go sinks, along a wave of pipes with coins in their gaps.
#pragma once

#include "actors/coin.hpp"
#include "minigames/minigame_sketch.hpp"

namespace zorvane {

class CollectGame : public MinigameSketch {
public:
    CollectGame();

    void init() override;
    void start() override;

private:
    void initEnemy();
    void setPipe(int index);
    void update() override;
    void xAxisHandler();
    void yAxisHandler();
    void rotationHandler();
    void collisionChecker();
    void coinUpdate();
    void onClick(const Event& event) override;
    void touchUp() override;
    void onBoostStart() override;

    Enemy& follower() const { return *scrollableScenario.enemies.front(); }

    std::vector<Ref<Coin>> coins; // each rides the pipe of its `metaIndex`
    double speedY = 0;            // points a tick, downwards
    double additional = 0;        // points a tick, on the flight and on the cap of `speedY`
    int direction = 1;            // of the wave, downwards
    int yMoveDirection = 1;       // downwards
};

} // namespace zorvane
