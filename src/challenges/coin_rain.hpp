// Coin rain: four riders hop along a row of lanes, catching the coins that fall and dodging a monster.
#pragma once

#include "actors/coin.hpp"
#include "challenges/challenge_sketch.hpp"
#include "toolkit/random_generator.hpp"

namespace zorvane {

class CoinRainChallenge : public ChallengeSketch {
public:
    static constexpr int LAST_LANE = 9;

    CoinRainChallenge();

    void init() override;
    void start() override;

    std::vector<Coin*> coins;             // the last is the diamond; `metaIndex` is the lane
    Enemy& enemy = child<Enemy>("enemy"); // `counter` is the lane

private:
    enum Step { STEP_LEFT = -1, NO_STEP, STEP_RIGHT };

    void initCharacter(int slot, int lane);
    void initCoins();
    double laneX(int lane) const { return scenario.pipes[lane]->x; }

    void onUpdate() override;
    void followPlayer();
    void updateCoin(Coin& coin);
    void resetCoin(Coin& coin, bool moveUp = true);
    void updateAI(int slot);

    void onClickDown(const Event& event) override;
    void tweenCharacter(int slot, Step step);

    void randomizeEnemy();
    void updateEnemy();
    void checkAllCharacters();

    void onGameOver() override;
    ResultLines resultLines() const override;
    void checkAchievements() const override;

    Clip& overlay = child("overlay"); // stays in place while the lanes scroll
    Clip& tutorial = overlay.child("tutorial");
    RandomGenerator randCoin{0, LAST_LANE, true, true, 1}; // never the same lane twice running
    double initialY = 0;                                   // the top of the screen
    Step nextTween = NO_STEP;                              // asked for during a glide
};

} // namespace zorvane
