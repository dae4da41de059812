// Football: two against two, seen from the side, with a goal at each end of a field that scrolls.
#pragma once

#include "challenges/walking_challenge.hpp"

namespace zorvane {

class FootballChallenge : public WalkingChallenge {
public:
    FootballChallenge();

    void init() override;

private:
    void createBall();

    void onUpdate() override;
    void checkGoalCompletion();
    bool isBallStranded() const;
    void onWallTouched(int slot, FieldEnd end) override;
    void onLifted(int slot) override;

    void updateAI(int slot);
    void aiDefendMode(int slot);
    void aiAttackMode(int slot);
    void aiRandomMode(int slot, double p);
    void aiSweatyMode(int slot);

    ResultLines resultLines() const override;
    void checkAchievements() const override;

    Clip& ballClip = child("ball0");
    Ref<Body> ball;
    int ballAge = 0; // ticks
    int strandedTicks = 0;
    int inertiaCount = 0;   // ticks in a row in which the player has camped or stood by
    bool hasScored = false; // nobody has touched a ball since the last goal
};

} // namespace zorvane
