// Sky polo: two against two on birds, pushing three weightless balls through the goals of a field that
// scrolls.
#pragma once

#include "challenges/physics_challenge.hpp"
#include "toolkit/joystiq.hpp"

namespace zorvane {

class SkyPoloChallenge : public PhysicsChallenge {
public:
    SkyPoloChallenge();

    void init() override;
    void start() override;

private:
    void createBall(double height);
    Clip& ballClip(int index) const;

    void onUpdate() override;
    void updateDataFromJoystiq();
    void updateMovement(int slot);
    void updateMood(int slot);
    void checkGoalCompletion();

    void updateAI(int slot);
    void pickBall(int slot);
    Point opponentTarget(int slot, Point ball) const;
    Point partnerTarget(Point ball) const;
    double strikeHeight(double ballY, double whenLevel, double whenHigh) const;
    double patrolHeight(const Character& keeper) const;

    ResultLines resultLines() const override;
    void checkAchievements() const override;

    Joystiq& joystiq = child<Joystiq>("joystiq");
    Clip& dashBtn = child("dashBtn");
    const int midPoint;           // the height of the goals
    std::vector<Ref<Body>> balls; // oldest first; each is shown by the clip of its place in this list
    double enemyBehavior = 0;     // the chance that an opponent plays on when it ought to fall back
    int inertiaCounter = 0;       // ticks in which the player has stood by, or camped on a lead
};

} // namespace zorvane
