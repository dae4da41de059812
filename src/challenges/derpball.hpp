// Derpball: two against two, each pair in its own half, leaping at a ball to knock it out behind the others.
#pragma once

#include "challenges/physics_challenge.hpp"

namespace zorvane {

class DerpballChallenge : public PhysicsChallenge {
public:
    DerpballChallenge();

    void init() override;
    void start() override;

    // The velocity of the leap that a swipe of this length and direction asks for.
    static Point leapFor(Point swipe);

private:
    void createListeners();
    void createBall();

    void onUpdate() override;
    void updateCharacterState(int slot);
    void updateScore();
    void thrust(int slot, Point velocity);
    void land(const Fixture& character, const Fixture& floor);
    void takeOff(const Fixture& character, const Fixture& floor);
    void meet(const Fixture& first, const Fixture& second);

    void onClickDown(const Event& event) override;
    void onClickUp(const Event& event) override;

    void updateAI(int slot);
    Point chooseLeap(int slot) const;

    void onGameOver() override;
    ResultLines resultLines() const override;
    void checkAchievements() const override;

    static inline int lastScorer = -1; // a side; it carries over into the next match

    Clip& ballClip = child("ball0");
    Clip& tutorial = child("tutorial");
    Ref<Body> ball;
    Point swipeStart;
    int inertiaCount = 0; // ticks since the player's last swipe
};

} // namespace zorvane
