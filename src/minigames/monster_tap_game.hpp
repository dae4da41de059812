// Monster Attack!: monsters fly at the character from eight directions, and a tap bursts each for a point.
#pragma once

#include "minigames/minigame_sketch.hpp"

namespace zorvane {

class MonsterTapGame : public MinigameSketch {
public:
    MonsterTapGame();

    void init() override;

private:
    void initEnemies();
    void initStuff();
    void setEnemyInitialPosition(Enemy& enemy);
    void update() override;
    void updateCounter();
    double getTime(int direction) const;
    void checkCollisions();
    void burst(Enemy& enemy);
    void resetEnemy(Enemy& enemy);
    void onClick(const Event& event) override;
    void handleEnemyTap(Enemy& enemy);
    void onBoostStart() override;
    void onBoostEnd() override;
    void flashAndScore();

    std::vector<int> queue; // the directions whose monsters wait to be launched
    int counter = 0;        // ticks since the last launch
    int callNextIndex = 20; // ticks between launches
    int deductions = 0;     // how often the flights have been shortened
};

} // namespace zorvane
