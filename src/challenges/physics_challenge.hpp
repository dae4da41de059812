// The base of the challenges that play on rigid bodies: the world, its usual bodies, and the contacts that
// most of them share. Bodies live in the challenge's coordinates; a character's `index` is its slot.
#pragma once

#include "challenges/challenge_sketch.hpp"
#include "runtime/physics.hpp"

namespace zorvane {

namespace Collision {

inline constexpr CollisionType BALL{1};
inline constexpr CollisionType CHARACTER{2};
inline constexpr CollisionType FLOOR{3};
inline constexpr CollisionType ENEMY{4};
inline constexpr CollisionType COLLECTOR{5}; // coins
inline constexpr CollisionType WALL{6};
inline constexpr CollisionType GOAL{7}; // a goal's mouth

} // namespace Collision

// The tag of a wall or a goal, which is also the direction in which it lies.
using FieldEnd = int;
inline constexpr FieldEnd LEFT_END = -1;
inline constexpr FieldEnd RIGHT_END = 1;

inline constexpr double GROUND_Y = 885;

class PhysicsChallenge : public ChallengeSketch {
public:
    Space space;

protected:
    using Fixture = Body::Fixture;

    // The frames of "challenges/Ball", which is 73 points across on each.
    enum BallLook { VOLLEYBALL = 1, BOUNCY_BALL, FOOTBALL, DERPBALL, POLO_BALL };

    static constexpr double WEIGHTLESS = 0; // a gravity
    static constexpr double BALL_RADIUS = 36.5;
    static constexpr Rect CHARACTER_BOX{-44, -73, 75, 109};
    static constexpr Material ballMaterial{.elasticity = 1.5, .density = 0.1};
    static constexpr Material BOUNCY_WALKER{.elasticity = 1, .dynamicFriction = 2};
    static constexpr Material BOUNCY_RIDER{.elasticity = 1.5, .dynamicFriction = 2};

    // `gravity` pulls down, in points a second squared.
    PhysicsChallenge(std::string_view symbolName, int totalTime, double gravity);

    // ---- Bodies

    Body& addStaticBox(Rect box, CollisionType type = {}, int tag = 0);
    // Two walls, tagged with their `FieldEnd`, from the ground up to a ceiling far above the screen.
    void enclose(double left, double right);
    void addGround(double width);
    // Closes a field of sky at the foot of the screen and with a ceiling from `skyTop` down.
    void addSkyLimits(double width);
    static double skyTop();
    // At the character's present position.
    void createCharacterShape(int slot, const Material& material = {}, Rect box = CHARACTER_BOX);
    void createCharacterShapes(const Material& material = {}, Rect box = CHARACTER_BOX);
    // Does nothing for a character without a body.
    void destroyCharacterShape(int slot);
    // Its `index` is the number that ends the monster's name.
    void createEnemyShape(Enemy& enemy);
    Ref<Body> createBallBody(Point position, const Material& material, double radius = BALL_RADIUS);

    // Moves the clip to its body; does nothing without one.
    static void updateObject(const Ref<Body>& body, DisplayObject& clip);
    static void updateCharacter(Character& character);
    // Cuts both components to whole numbers and holds them to the limits, in points a second.
    static void limitVelocity(Body& body, double maxSideways, double maxUp, double maxDown = INFINITY);
    // -1, 1, or 0 when both or neither are wanted.
    static int direction(bool negative, bool positive) { return positive - negative; }
    // Keeps its facing for a direction of 0.
    static void face(Character& character, int towards);
    static bool isSteering(const Character& rider);
    // One tick of a bird's flight by its rider's intents, with this impulse along each axis.
    static void fly(Character& rider, Point thrust);
    // Shows whether the player could jump now.
    void dimWhileAirborne(Clip& jumpBtn) const;

    // ---- Contacts

    Character& characterOf(const Fixture& fixture) const { return *charVec.at(fixture.body.index); }
    // From now on a ball keeps the slot that touched it last in `lastTouch`, and a new one makes a sound.
    void trackBallTouches();
    // From now on a ball that meets the floor gets this impulse upwards.
    void keepBallsBouncing(double impulse);
    // The upper of two characters that meet one on top of the other, or null when they are side by side.
    static Body* upperOf(Body& first, Body& second);
    // Throws a character off whatever it has landed on.
    static void liftCharacter(Body& body);

private:
    void onBallTouched(const Fixture& ball, const Fixture& character);
    void onBallLanded(double impulse, const Fixture& ball, const Fixture& floor);
};

} // namespace zorvane
