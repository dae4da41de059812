// "Fun Battle": bouncing balls burst passing monsters into coins, and all four members scramble for them.
#pragma once

#include "challenges/crossing_monster.hpp"
#include "challenges/loose_coins.hpp"
#include "challenges/walking_challenge.hpp"

namespace zorvane {

class MonsterBusterChallenge : public WalkingChallenge {
public:
    MonsterBusterChallenge();

    void init() override;

private:
    void createBall(int index);
    void noteJump() { hasJumped = true; }

    void onUpdate() override;
    void updateEnemy(CrossingMonster& monster);
    void handleBallCharacterCollision(const Fixture& ball, const Fixture& character);
    void handleCoinCharacterCollision(const Fixture& coin, const Fixture& character);
    void onLanded(int slot) override;
    void onLifted(int slot) override;

    void updateAI(int slot);
    void steerFollower();

    ResultLines resultLines() const override;
    void checkAchievements() const override;

    const double ballRadius = child("ball0").width() / 2;
    std::vector<Ref<Body>> balls; // each with its clip as its `graphic`
    std::vector<Ref<CrossingMonster>> monsters;
    LooseCoins coins{*this, ballMaterial};
    int followerCount = 1;  // ticks
    bool hasJumped = false; // the button has been touched
};

} // namespace zorvane
