/*
 * Turns bodies into Chipmunk objects, steps them and reports their contacts. A Body gathers shapes
 * and sums their mass and moment, then Space::add hands them to the library. Each library shape
 * carries a pointer to its Fixture, by which the collision callbacks find the materials and types
 * again. While Space::step runs, the callbacks set friction and bounce and queue notices; handlers
 * hear of them after the last slice, when bodies can be added and removed again.
 */
#include "runtime/physics.hpp"

#include "platform/clock.hpp"

#include <chipmunk/chipmunk.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace zorvane {

namespace {

constexpr double AREA_PER_MASS = 1000;    // square points, at density 1
constexpr double MAX_SPEED = 4500;        // points a second: less than a wall's thickness a tick
constexpr double SPEED_KEPT = 0.985;      // after a second of air resistance
constexpr double STICKING_SPEED = 2;      // points a second, below which static friction holds
constexpr double OVERLAP_KEPT = 0.6;      // after a tick of being pushed apart
constexpr double OVERLAP_TOLERATED = 0.3; // points; keeps resting contacts alive

cpVect toVect(Point point) {
    return {point.x, point.y};
}

Point toPoint(cpVect vect) {
    return {vect.x, vect.y};
}

std::pair<const Body::Fixture*, const Body::Fixture*> fixturesOf(cpArbiter* contact) {
    CP_ARBITER_GET_SHAPES(contact, a, b);
    return {static_cast<Body::Fixture*>(cpShapeGetUserData(a)),
            static_cast<Body::Fixture*>(cpShapeGetUserData(b))};
}

void mixMaterials(cpArbiter* contact) {
    const auto [a, b] = fixturesOf(contact);
    // The cross product with the unit normal is the speed along the surface: a relative velocity
    // of (3, 4) against the normal (1, 0) gives -4, so this contact slides and takes the dynamic
    // frictions.
    const double slip =
        cpvcross(toVect(a->body.velocity() - b->body.velocity()), cpArbiterGetNormal(contact));
    const auto friction =
        std::abs(slip) < STICKING_SPEED ? &Material::staticFriction : &Material::dynamicFriction;
    cpArbiterSetFriction(contact, std::sqrt(a->material.*friction * b->material.*friction));
    cpArbiterSetRestitution(contact, std::min(1.0, (a->material.elasticity + b->material.elasticity) / 2));
}

// Runs in place of the library's own position update, so that too high a speed is cut before the
// body moves by it. The direction stays: (6000, 8000) becomes (2700, 3600).
void moveWithinSpeedLimit(cpBody* body, cpFloat seconds) {
    if (const cpVect velocity = cpBodyGetVelocity(body); cpvlength(velocity) > MAX_SPEED) {
        cpBodySetVelocity(body, cpvclamp(velocity, MAX_SPEED));
    }
    cpBodyUpdatePosition(body, seconds);
}

// Debian's build of the library greets on standard output, where a scripted run prints its answers.
cpSpace* newSpaceQuietly() {
    std::fflush(stdout);
    const int output = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    cpSpace* space = cpSpaceNew();
    // The greeting may still sit in the buffer; flushed any later, it would reach the real output.
    std::fflush(stdout);
    dup2(output, STDOUT_FILENO);
    close(nowhere);
    close(output);
    return space;
}

} // namespace

void Body::Release::operator()(cpBody* body) const {
    cpBodyFree(body);
}

void Body::Release::operator()(cpShape* shape) const {
    cpShapeFree(shape);
}

Body::Body(Point position, Kind kind) : handle(kind == Kind::Static ? cpBodyNewStatic() : cpBodyNew(1, 1)) {
    cpBodySetPosition(handle.get(), toVect(position));
    cpBodySetPositionUpdateFunc(handle.get(), moveWithinSpeedLimit);
}

Body::~Body() = default;

void Body::addBox(Rect box, const Material& material, CollisionType type, int tag) {
    const cpBB extent{box.x, box.y, box.right(), box.bottom()};
    const double mass = material.density * box.width * box.height / AREA_PER_MASS;
    // The moment is taken about the body's origin, not the box's centre, so those of off-centre
    // boxes can be summed. A box of 50 by 40 at density 1 weighs 2.
    attach(cpBoxShapeNew2(handle.get(), extent, 0), {*this, material, type, tag}, mass,
           cpMomentForBox2(mass, extent));
}

void Body::addCircle(double radius, const Material& material, CollisionType type) {
    const double mass = material.density * cpAreaForCircle(0, radius) / AREA_PER_MASS;
    attach(cpCircleShapeNew(handle.get(), radius, cpvzero), {*this, material, type, 0}, mass,
           cpMomentForCircle(mass, 0, radius, cpvzero));
}

void Body::attach(cpShape* shape, const Fixture& fixture, double mass, double moment) {
    assert(!space);
    // The fixture lives on the heap so that the pointer stored in the shape stays good when pieces
    // grows. The shape is owned from here on and is freed before its fixture, as members go in
    // reverse order.
    pieces.push_back({std::make_unique<Fixture>(fixture), {shape, {}}});
    cpShapeSetUserData(shape, pieces.back().fixture.get());
    totalMass += mass;
    totalMoment += moment;
    updateInertia();
}

void Body::lockRotation() {
    canRotate = false;
    updateInertia();
}

void Body::setFrozen(bool isFrozen) {
    cpBodySetType(handle.get(), isFrozen ? CP_BODY_TYPE_KINEMATIC : CP_BODY_TYPE_DYNAMIC);
    // A change of type makes Chipmunk drop the mass, so a thawed body needs its totals written
    // again.
    updateInertia();
}

void Body::updateInertia() {
    // Chipmunk refuses a mass for static and kinematic bodies. lockRotation may come before the
    // first shape: canRotate is remembered until there is mass to write.
    if (cpBodyGetType(handle.get()) == CP_BODY_TYPE_DYNAMIC && totalMass > 0) {
        cpBodySetMass(handle.get(), totalMass);
        cpBodySetMoment(handle.get(), canRotate ? totalMoment : INFINITY);
    }
}

Point Body::position() const {
    return toPoint(cpBodyGetPosition(handle.get()));
}

void Body::setPosition(Point position) {
    cpBodySetPosition(handle.get(), toVect(position));
    // A step does not index static shapes anew, so without this they would go on colliding at the
    // old place.
    if (space) {
        cpSpaceReindexShapesForBody(cpBodyGetSpace(handle.get()), handle.get());
    }
}

Point Body::velocity() const {
    return toPoint(cpBodyGetVelocity(handle.get()));
}

void Body::setVelocity(Point velocity) {
    // A kinematic body would drift with any velocity it was given, so a frozen one takes none.
    if (cpBodyGetType(handle.get()) == CP_BODY_TYPE_DYNAMIC) {
        cpBodySetVelocity(handle.get(), toVect(velocity));
    }
}

void Body::applyImpulse(Point impulse) {
    setVelocity(velocity() + impulse * (1 / totalMass));
}

double Body::rotation() const {
    return std::fmod(toDegrees(cpBodyGetAngle(handle.get())), 360);
}

Space::Space(Point gravity) : handle(newSpaceQuietly(), cpSpaceFree) {
    setGravity(gravity);
    cpSpaceSetDamping(handle.get(), SPEED_KEPT);
    // Chipmunk wants the share of overlap left after a whole second, hence the power. Slices
    // multiply back to 0.6 a tick.
    cpSpaceSetCollisionBias(handle.get(), std::pow(OVERLAP_KEPT, TICKS_PER_SECOND));
    cpSpaceSetCollisionSlop(handle.get(), OVERLAP_TOLERATED);

    cpCollisionHandler& handler = *cpSpaceAddDefaultCollisionHandler(handle.get());
    handler.userData = this;
    handler.beginFunc = [](cpArbiter* contact, cpSpace*, void* self) -> cpBool {
        static_cast<Space*>(self)->queue(Phase::Begin, contact);
        // A refusal lasts until the shapes separate, so passThrough does not affect a pair already
        // touching.
        return !static_cast<Space*>(self)->passes(contact);
    };
    handler.preSolveFunc = [](cpArbiter* contact, cpSpace*, void*) -> cpBool {
        // Set before each solve, since Chipmunk works out both values afresh from the shapes at
        // every step.
        mixMaterials(contact);
        return true;
    };
    handler.separateFunc = [](cpArbiter* contact, cpSpace*, void* self) {
        static_cast<Space*>(self)->queue(Phase::End, contact);
    };
}

Space::~Space() {
    // Bodies may outlive the space, so each is taken out and its space pointer cleared before the
    // handle is freed.
    while (!members.empty()) {
        remove(*members.back());
    }
}

void Space::setGravity(Point gravity) {
    cpSpaceSetGravity(handle.get(), toVect(gravity));
}

void Space::add(const Ref<Body>& body) {
    assert(!body->space);
    members.push_back(body);
    body->space = this;
    cpSpaceAddBody(handle.get(), body->handle.get());
    for (const auto& piece : body->pieces) {
        cpSpaceAddShape(handle.get(), piece.shape.get());
    }
}

void Space::remove(Body& body) {
    if (body.space != this) {
        return;
    }
    const Object::Reprieve whileErasing;
    for (const auto& piece : body.pieces) {
        cpSpaceRemoveShape(handle.get(), piece.shape.get());
    }
    cpSpaceRemoveBody(handle.get(), body.handle.get());
    body.space = nullptr;
    std::erase(members, &body);
}

void Space::onBegin(CollisionType first, CollisionType second, ContactHandler handler) {
    rules.push_back({Phase::Begin, first, second, std::move(handler)});
}

void Space::onEnd(CollisionType first, CollisionType second, ContactHandler handler) {
    rules.push_back({Phase::End, first, second, std::move(handler)});
}

void Space::passThrough(CollisionType first, CollisionType second) {
    // Sorted, so that (5, 2) and (2, 5) are the same entry; passes sorts in the same way.
    passingPairs.insert(std::minmax(first, second));
}

bool Space::passes(cpArbiter* contact) const {
    const auto [a, b] = fixturesOf(contact);
    return passingPairs.contains(std::minmax(a->type, b->type));
}

void Space::queue(Phase phase, cpArbiter* contact) {
    // Taking a touching shape out of the space also calls separateFunc; outside a step that is not
    // reported.
    if (isStepping && !passes(contact)) {
        const auto [a, b] = fixturesOf(contact);
        notices.push_back({phase, a, b});
    }
}

void Space::step(int slices) {
    const Object::Reprieve untilDelivered; // of the bodies that handlers remove
    isStepping = true;
    for (int slice = 0; slice < slices; ++slice) {
        cpSpaceStep(handle.get(), 1.0 / TICKS_PER_SECOND / slices);
    }
    isStepping = false;
    // Ends first: whoever steps from one shape onto another in one tick is left standing.
    std::ranges::stable_partition(notices, [](const Notice& notice) { return notice.phase == Phase::End; });
    for (const Notice& notice : std::exchange(notices, {})) {
        deliver(notice);
    }
}

void Space::deliver(const Notice& notice) const {
    const Body::Fixture& a = *notice.a;
    const Body::Fixture& b = *notice.b;
    for (const Rule& rule : rules) {
        // Asked again for each rule, as the handler before may have removed one of the bodies.
        if (rule.phase != notice.phase || !a.body.isInSpace() || !b.body.isInSpace()) {
            continue;
        }
        if (rule.first == a.type && rule.second == b.type) {
            rule.handler(a, b);
        } else if (rule.first == b.type && rule.second == a.type) {
            // Swapped into the order of the rule: one for types 6 and 2 gets the 6 first, however
            // the contact has them. Being an else, it leaves a rule for two equal types with one
            // call.
            rule.handler(b, a);
        }
    }
}

} // namespace zorvane
