// Volleyball: one against one over a pipe, to ten points, while a monster now and then flies through the
// game.
#pragma once

#include "challenges/crossing_monster.hpp"
#include "challenges/physics_challenge.hpp"

namespace zorvane {

class VolleyBallChallenge : public PhysicsChallenge {
public:
    VolleyBallChallenge();

    void init() override;
    void start() override;

private:
    void createNet();
    void createBall();
    void activateBall();
    void destroyBall();
    void checkRound();

    void onUpdate() override;
    void updateBall();
    void keepBallMoving();
    void updateEnemy();
    static void handleMovement(Character& character);
    void onBallHit(const Fixture& hitBall, const Fixture& character);
    void onBallGrounded();

    void updateAI();

    ResultLines resultLines() const override;
    void checkAchievements() const override;

    Clip& ballClip = child("ball");
    Clip& arrow = child("arrow");
    const Point serveSpot = ballClip.position();
    Ref<Body> ball; // null between a point and the next serve
    Ref<CrossingMonster> monster;
    int lastTouch = -1; // a slot
    int kills = 0;
    bool wasLastDumpedOnOpponent = false;
    double lingerX = 0;
    int lingerTicks = 0; // for which the ball has stayed near that line
};

} // namespace zorvane
