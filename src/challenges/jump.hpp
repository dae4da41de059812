// Jump: four members leap for the three coins above each of them, the player by stopping a sweeping cursor.
#pragma once

#include "actors/coin.hpp"
#include "challenges/challenge_sketch.hpp"

namespace zorvane {

// Of a member, `velY` points down and `velX` holds the points gathered in the present jump.
class JumpChallenge : public ChallengeSketch {
public:
    JumpChallenge();

    void init() override;
    void start() override;

private:
    // What belongs to one member.
    struct Station {
        Clip* pipe = nullptr;
        Clip* label = nullptr;
        std::array<Coin*, 3> coins{}; // from the bottom
    };

    void initEnemy(int direction, Point position, int speed);
    void shufflePlayer();
    void hangCoins(int slot);

    void onUpdate() override;
    void updateMember(int slot);
    void land(int slot);
    void showPoints(int slot, int points);
    void checkCoins(int slot);
    void checkEnemies(int slot);
    void comeBack(int slot);
    void updateAI();
    void updateCursor();
    void updateEnemies();

    void onClickDown(const Event& event) override;
    void onJump(int slot, int power);
    void resetCursor();

    void onGameOver() override;
    ResultLines resultLines() const override;
    void checkAchievements() const override;

    Clip& bar = child("bar");
    Clip& cursor = bar.child("cursor");
    std::array<Station, 4> stations; // by slot
    std::vector<Enemy*> enemies;
    double cursorSpeed = 10; // points a tick
    int cursorDirection = 1;
    int waitingCount = 0; // ticks since the player's last press
    int perfectJumps = 0;
    bool hasDied = false;
};

} // namespace zorvane
