// Avoid the monsters!: a tap hops one of five lanes towards its side, out from under the falling pairs.
#pragma once

#include "minigames/minigame_sketch.hpp"
#include "toolkit/random_generator.hpp"

namespace zorvane {

class AvoiderGame : public MinigameSketch {
public:
    AvoiderGame();

    void init() override;
    void start() override;

private:
    enum Side { LEFT = -1, RIGHT = 1 };

    void initEnemies();
    void randomizeEnemy(Enemy& enemy);
    void update() override;
    void updateEnemies();
    void onDestroyFinished(Enemy& second);
    void collisionChecker();
    void onClick(const Event& event) override;
    void addTweenPoint(Side side);
    void playTweenTo(int lane);
    void finishTween();
    void onBoostStart() override;
    void onBoostEnd() override;

    Point lanePosition(int lane) const { return scrollableScenario.pipes[lane]->position(); }

    int current = 2;              // the lane that the character is in, or hopping to
    bool tweenLock = false;       // a hop is running
    std::optional<int> nextTween; // the lane to hop to after it
    int speed = 12;               // points a tick
    int spacingEnemies = 0;       // points between pairs
    bool hasUsedTurbo = false;
    RandomGenerator randGen;
};

} // namespace zorvane
