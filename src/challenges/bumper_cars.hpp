// Bumper cars: two against two on a pair of floating rocks. Every car that falls off, or meets the monster,
// scores for the other side.
#pragma once

#include "challenges/physics_challenge.hpp"
#include "toolkit/random_generator.hpp"

namespace zorvane {

class BumpersCarsChallenge : public PhysicsChallenge {
public:
    BumpersCarsChallenge();

    void init() override;
    void start() override;
    void destroy() override;

private:
    void initPhysicalWorld();
    void createCar(int slot);

    void onUpdate() override;
    void onTouch(const Event&) override { inertiaCounter = 0; }
    void handleMovement(Character& driver);
    static void animateCar(Character& driver, bool isRolling, bool isBoosting);

    void handleCharacterFloorCollisionBegin(const Fixture& car, const Fixture& rock);
    void handleCharacterFloorCollisionEnd(const Fixture& car, const Fixture& rock);
    void handleCharacterCharacterCollision(const Fixture& first, const Fixture& second);
    void reactToBump(int firstSlot, int secondSlot);

    void updateAI(int slot);
    void attack(int slot);
    const Character& pickVictim(int slot);

    void checkDeath(int slot);
    void killCharacter(int slot);
    void knockOut(int slot);
    void resetCharacter(int slot);
    double getRandX();

    void updateEnemy();
    void checkEnemyCollisions();
    void onEnemyDead();
    void turnEnemy();

    ResultLines resultLines() const override;
    void checkAchievements() const override;

    Enemy& enemy = child<Enemy>("enemy");
    Clip& rock1 = child("rock1");
    Clip& jumpBtn = child("jumpBtn");
    RandomGenerator randX;
    std::array<int, 4> lastBumped{-1, -1, -1, -1}; // by slot, the slot of the car that it met last
    int inertiaCounter = 0;                        // ticks since the player's last touch
    bool hasDied = false;                          // the player has fallen off
};

} // namespace zorvane
