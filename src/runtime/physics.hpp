// Rigid bodies for the ball games and arena fights: a thin wrapper that keeps Chipmunk out of sight and puts
// the games' own rules for mass, bounce and friction in place of its. Units are points and seconds.
#pragma once

#include "runtime/display_object.hpp"

#include <set>

struct cpArbiter;
struct cpBody;
struct cpShape;
struct cpSpace;

namespace zorvane {

// Two shapes bounce by the mean of their elasticities, at most 1, and rub by the geometric mean of their
// frictions.
struct Material {
    double elasticity = 0;
    double dynamicFriction = 1;
    double staticFriction = 2;
    double density = 1; // mass is density x area / 1000
};

// What a shape counts as in contacts. A game gives its own constants: `constexpr CollisionType GOAL{6};`
enum class CollisionType : int { None = 0 };

class Space;

class Body : public Object {
public:
    enum class Kind { Dynamic, Static };

    // One shape of a body, in the body's coordinates.
    struct Fixture {
        Body& body;
        Material material;
        CollisionType type;
        int tag; // the game's own, such as which side a wall is on
    };

    explicit Body(Point position = {}, Kind kind = Kind::Dynamic);
    ~Body() override;

    // A body gets its shapes before it joins a space.
    void addBox(Rect box, const Material& material = {}, CollisionType type = {}, int tag = 0);
    void addCircle(double radius, const Material& material = {}, CollisionType type = {});
    void lockRotation();
    // A frozen body stays where it is put, whatever pulls or hits it.
    void setFrozen(bool isFrozen);

    Point position() const;
    void setPosition(Point position);
    Point velocity() const;
    void setVelocity(Point velocity);
    void applyImpulse(Point impulse);
    double rotation() const; // degrees, within a whole turn either way
    double mass() const { return totalMass; }
    bool isInSpace() const { return space != nullptr; }

    // The game's own.
    int index = 0;
    int lastTouch = -1;
    Ref<DisplayObject> graphic;

private:
    friend class Space;

    struct Release {
        void operator()(cpBody* body) const;
        void operator()(cpShape* shape) const;
    };
    struct Piece {
        std::unique_ptr<Fixture> fixture;
        std::unique_ptr<cpShape, Release> shape;
    };

    void attach(cpShape* shape, const Fixture& fixture, double mass, double moment);
    void updateInertia();

    std::unique_ptr<cpBody, Release> handle;
    std::vector<Piece> pieces;
    Space* space = nullptr;
    double totalMass = 0;
    double totalMoment = 0;
    bool canRotate = true;
};

class Space {
public:
    // The two shapes come in the order in which their types were named.
    using ContactHandler = Callback<const Body::Fixture&, const Body::Fixture&>;

    explicit Space(Point gravity = {});
    Space(const Space&) = delete;
    Space& operator=(const Space&) = delete;
    ~Space();

    void setGravity(Point gravity);
    void add(const Ref<Body>& body);
    void remove(Body& body); // does nothing for a body that is not here
    const std::vector<Ref<Body>>& bodies() const { return members; }

    // Handlers run after the step, so they read the velocities after the bounce and may add and remove
    // bodies. A body that has left the space is heard of no more.
    void onBegin(CollisionType first, CollisionType second, ContactHandler handler);
    void onEnd(CollisionType first, CollisionType second, ContactHandler handler);
    void passThrough(CollisionType first, CollisionType second);

    // One tick. Taken in several slices, fast bodies meet at their edges instead of deep inside each other.
    void step(int slices = 1);

private:
    enum class Phase { Begin, End };
    struct Rule {
        Phase phase;
        CollisionType first;
        CollisionType second;
        ContactHandler handler;
    };
    struct Notice {
        Phase phase;
        const Body::Fixture* a;
        const Body::Fixture* b;
    };

    bool passes(cpArbiter* contact) const;
    void queue(Phase phase, cpArbiter* contact);
    void deliver(const Notice& notice) const;

    std::unique_ptr<cpSpace, void (*)(cpSpace*)> handle;
    std::vector<Ref<Body>> members;
    std::vector<Rule> rules;
    std::set<std::pair<CollisionType, CollisionType>> passingPairs;
    std::vector<Notice> notices;
    bool isStepping = false;
};

} // namespace zorvane
