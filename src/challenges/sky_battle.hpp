// Sky battle: four riders in a closed box of sky, after the coins that burst out of any monster they hit.
#pragma once

#include "challenges/loose_coins.hpp"

namespace zorvane {

class SkyBattleChallenge : public PhysicsChallenge {
public:
    SkyBattleChallenge();

    void init() override;
    void start() override;

private:
    void createListeners();
    void createEnemy(Enemy& enemy);

    void onUpdate() override;
    void updateAI(int slot);
    void updateEnemy(Enemy& enemy);
    void updateCoins();

    void handleCharacterCharacterCollision(const Fixture& first, const Fixture& second);
    void handleCoinCharacterCollision(const Fixture& coin, const Fixture& rider);
    void handleEnemyCharacterCollision(const Fixture& enemy, const Fixture& rider);
    void killEnemy(Enemy& enemy);
    void killCharacter(int slot);
    void tweenCharacterOn(int slot);
    void activateCharacter(int slot);

    ResultLines resultLines() const override;
    void checkAchievements() const override;

    std::array<Enemy*, 2> enemies{&child<Enemy>("enemy0"), &child<Enemy>("enemy1")};
    LooseCoins coins;
    int counter = 0;      // goes up with every slot of every tick, which staggers the riders' decisions
    bool hasDied = false; // the player
};

} // namespace zorvane
