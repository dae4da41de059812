// The base of the challenges in which four members run and jump on flat ground between two walls, steered by
// `leftBtn`, `rightBtn` and `jumpBtn`.
#pragma once

#include "challenges/physics_challenge.hpp"

namespace zorvane {

class WalkingChallenge : public PhysicsChallenge {
public:
    // Stands the members on the ground, facing each other. The walls are the subclass's to build, as
    // `Collision::WALL` or `Collision::GOAL` tagged with their `FieldEnd`.
    void init() override;
    void start() override;

protected:
    static constexpr double FIELD_WIDTH = 1536;

    WalkingChallenge(std::string_view symbolName, int totalTime);

    // One tick of a slot's running and jumping by its intents; its clip follows.
    void handleMovement(int slot);
    // Throws the slot up from another member's head, or from a ball.
    void lift(int slot);

    // What a challenge adds to the common response.
    virtual void onLanded(int /*slot*/) {}
    virtual void onWallTouched(int /*slot*/, FieldEnd) {}
    virtual void onLifted(int /*slot*/) {}

private:
    static void showPose(Character& character);

    void land(const Fixture& character, const Fixture& floor);
    void takeOff(const Fixture& character, const Fixture& floor);
    void meet(const Fixture& first, const Fixture& second);
    void touchWall(const Fixture& character, const Fixture& wall);
    void leaveWall(const Fixture& character, const Fixture& wall);

    Clip& jumpBtn = child("jumpBtn");
};

} // namespace zorvane
