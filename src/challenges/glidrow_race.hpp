// The Glidrow race: four riders flap against gravity, and each coin they catch takes them further ahead.
#pragma once

#include "actors/coin.hpp"
#include "challenges/challenge_sketch.hpp"

namespace zorvane {

// Of a racer, `velY` points up, `acc` is the x that it creeps towards and `_right` means out of play.
class GlidrowRaceChallenge : public ChallengeSketch {
public:
    GlidrowRaceChallenge();

    void init() override;
    void start() override;

    std::vector<Coin*> coins;
    Enemy& enemy = child<Enemy>("enemy");

private:
    void prepareMasks() const;

    void onUpdate() override;
    void onClickDown(const Event& event) override;
    void updateRacer(int slot);
    bool touches(const Character& racer, const DisplayObject& object) const;
    void takeCoin(int slot, Coin& coin);
    int coinBonus(int slot) const;
    bool decidesToFlap(int slot) const;

    void updateObstacles();
    double obstacleRange() const;
    void spawnCoin(int index);
    void spawnEnemy();

    void burst(int slot);
    void comeBack(int slot);
    void enter(int slot, double height);
    void putInPlay(int slot);
    void markPlayer();

    void onGameOver() override;
    int finalPosition() const;
    ResultLines resultLines() const override;
    void checkAchievements() const override;

    Clip& youLabel = child("youLabel");
    int followCount = 0; // decides which computer player is the favoured one
    bool hasDied = false;
};

} // namespace zorvane
