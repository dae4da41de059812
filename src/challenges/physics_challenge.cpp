/*
 * Provides the pieces from which challenges with a physics space are built: static boxes for the
 * surroundings, bodies for characters, enemies and balls, and helpers that steer bodies and copy
 * their state to the clips. A character's body carries its slot as the index, by which contact
 * handlers tell who was touched. Characters and enemies hold a reference to their body, and a
 * character without one is simply not moved by the update. As y grows downwards, upward impulses
 * and speeds are negative.
 */
#include "challenges/physics_challenge.hpp"

#include "app/main.hpp"
#include "runtime/stage.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/sound_names.hpp"
#include "toolkit/string_utils.hpp"

namespace zorvane {

namespace {

constexpr double GROUND_DEPTH = 100; // points
constexpr double MASSIVE = 500;      // too thick for a fast ball to squeeze a coin through
constexpr double ENEMY_INSET = 15;
constexpr double MIRROR_SHIFT = 10; // a character's box is off-centre, and does not turn with it
constexpr double STACKED_HEIGHT = 80;
constexpr double RESTING_SPEED = 5; // points a second
constexpr double LIFT_IMPULSE = 10000;
constexpr double AIRBORNE_BUTTON_ALPHA = 0.5;
constexpr double FLIGHT_TILT = 5; // degrees

} // namespace

PhysicsChallenge::PhysicsChallenge(std::string_view symbolName, int totalTime, double gravity)
    : ChallengeSketch(symbolName, totalTime), space({0, gravity}) {}

Body& PhysicsChallenge::addStaticBox(Rect box, CollisionType type, int tag) {
    // The body sits at the origin, so the box can be given in field coordinates.
    const auto body = make<Body>(Point{}, Body::Kind::Static);
    body->addBox(box, {}, type, tag);
    space.add(body);
    return *body;
}

void PhysicsChallenge::enclose(double left, double right) {
    constexpr double top = -2000;
    // The walls reach from the top down to 500 points below the ground line, as deep as the ground
    // itself.
    constexpr double height = GROUND_Y + MASSIVE - top;
    addStaticBox({left - MASSIVE, top, MASSIVE, height}, Collision::WALL, LEFT_END);
    addStaticBox({right, top, MASSIVE, height}, Collision::WALL, RIGHT_END);
    // This lid spans y -2500 to -1900 and so overlaps the height of the walls by 100 points, which
    // leaves no gap at the corners.
    addStaticBox({left, top - MASSIVE, right - left, MASSIVE + GROUND_DEPTH});
}

void PhysicsChallenge::addGround(double width) {
    addStaticBox({0, GROUND_Y, width, MASSIVE}, Collision::FLOOR);
}

void PhysicsChallenge::addSkyLimits(double width) {
    addStaticBox({0, skyTop(), width, GROUND_DEPTH});
    addStaticBox({0, Stage::HEIGHT, width, GROUND_DEPTH});
}

// 20 points below the top of the screen, so that a rider flies up behind the score board and the time bar. A
// field that is raised on a long screen has its ceiling that much lower.
double PhysicsChallenge::skyTop() {
    return Main::mainObject->getTopBarHomeY() + (Screen::isScreenLong() ? 120 : 20);
}

void PhysicsChallenge::createCharacterShape(int slot, const Material& material, Rect box) {
    // Makes a repeated call replace the shape; the old body would otherwise stay in the space with
    // no character pointing to it.
    destroyCharacterShape(slot);
    const auto body = make<Body>(charVec[slot]->position());
    body->addBox(box, material, Collision::CHARACTER);
    body->lockRotation();
    body->index = slot;
    space.add(body);
    charVec[slot]->physicalBody = body;
}

void PhysicsChallenge::createCharacterShapes(const Material& material, Rect box) {
    for (int slot = 0; slot < slotCount(); ++slot) {
        createCharacterShape(slot, material, box);
    }
}

void PhysicsChallenge::destroyCharacterShape(int slot) {
    // The exchange clears the character's pointer while the local reference keeps the body alive
    // until the space has let go of it. Without a body nothing happens.
    if (const Ref<Body> body = std::exchange(charVec[slot]->physicalBody, nullptr)) {
        space.remove(*body);
    }
}

void PhysicsChallenge::createEnemyShape(Enemy& enemy) {
    const double width = enemy.enemyInstance().width();
    const double height = enemy.enemyInstance().height();
    const auto body = make<Body>(enemy.position());
    // The box is centred on the enemy's position, and the inset makes it smaller than the picture.
    body->addBox(Rect{-width / 2, -height / 2, width, height}.inflated(-ENEMY_INSET), {}, Collision::ENEMY);
    body->lockRotation();
    // The number at the end of the name becomes the index, so "enemy1" gets 1.
    body->index = StringUtils::getNumericSuffix(enemy.name);
    space.add(body);
    enemy.physicalBody = body;
}

// Unlike characters and enemies, a ball is free to rotate, and its clip turns with it. The caller
// has to keep the returned reference and link a clip to the body.
Ref<Body> PhysicsChallenge::createBallBody(Point position, const Material& material, double radius) {
    const auto body = make<Body>(position);
    body->addCircle(radius, material, Collision::BALL);
    space.add(body);
    return body;
}

void PhysicsChallenge::updateObject(const Ref<Body>& body, DisplayObject& clip) {
    if (body) {
        clip.setPosition(body->position());
        clip.rotation = body->rotation();
    }
}

void PhysicsChallenge::updateCharacter(Character& character) {
    updateObject(character.physicalBody, character);
    // The shift is only right after the position has been copied afresh. Without a body it would
    // add up, and the character would creep left with every call.
    if (character.physicalBody && character.scaleX < 0) {
        character.x -= MIRROR_SHIFT;
    }
}

void PhysicsChallenge::limitVelocity(Body& body, double maxSideways, double maxUp, double maxDown) {
    const Point velocity = body.velocity();
    // Fractions are dropped towards zero, so a speed below one point a second becomes 0. All
    // limits are given as positive numbers: with 300 up and 500 down, -420.6 becomes -300 and 620
    // becomes 500.
    body.setVelocity({std::clamp(std::trunc(velocity.x), -maxSideways, maxSideways),
                      std::clamp(std::trunc(velocity.y), -maxUp, maxDown)});
}

void PhysicsChallenge::face(Character& character, int towards) {
    // With no direction given, the character keeps facing the way it did.
    if (towards != 0) {
        character.scaleX = towards;
    }
}

bool PhysicsChallenge::isSteering(const Character& rider) {
    return rider._left || rider._right || rider._up || rider._down;
}

void PhysicsChallenge::fly(Character& rider, Point thrust) {
    const int across = direction(rider._left, rider._right);
    const int down = direction(rider._up, rider._down);
    rider.physicalBody->applyImpulse({across * thrust.x, down * thrust.y});
    face(rider, across);
    // The facing has to be set first, because the tilt is multiplied by it to mirror the angle:
    // flying down gives 5 degrees facing right and -5 facing left.
    rider.rotation = FLIGHT_TILT * down * rider.scaleX;
}

void PhysicsChallenge::dimWhileAirborne(Clip& jumpBtn) const {
    jumpBtn.alpha = player()._canJump ? 1 : AIRBORNE_BUTTON_ALPHA;
}

void PhysicsChallenge::trackBallTouches() {
    space.onBegin(Collision::BALL, Collision::CHARACTER, {this, &PhysicsChallenge::onBallTouched});
}

void PhysicsChallenge::onBallTouched(const Fixture& ball, const Fixture& character) {
    // Records who touched the ball last and plays the sound only when that changes, so one
    // character dribbling the ball stays silent.
    if (std::exchange(ball.body.lastTouch, character.body.index) != character.body.index) {
        Main::playSound(SND_HIT);
    }
}

void PhysicsChallenge::keepBallsBouncing(double impulse) {
    space.onBegin(Collision::BALL, Collision::FLOOR, {this, &PhysicsChallenge::onBallLanded, impulse});
}

void PhysicsChallenge::onBallLanded(double impulse, const Fixture& ball, const Fixture&) {
    // A ball that is at rest, slower than this or already moving up gets the push; one still
    // falling faster is left alone.
    if (ball.body.velocity().y < RESTING_SPEED) {
        ball.body.applyImpulse({0, -impulse});
    }
}

Body* PhysicsChallenge::upperOf(Body& first, Body& second) {
    // A positive drop means that the first body is lower. At y 300 and 400 the first is the upper
    // one, while a difference of 80 or less counts as side by side and gives null.
    const double drop = first.position().y - second.position().y;
    if (std::abs(drop) <= STACKED_HEIGHT) {
        return nullptr;
    }
    return drop > 0 ? &second : &first;
}

void PhysicsChallenge::liftCharacter(Body& body) {
    // Clearing the vertical speed first makes the lift equally strong however fast the body was
    // falling, and the sideways speed is kept.
    body.setVelocity({body.velocity().x, 0});
    body.applyImpulse({0, -LIFT_IMPULSE});
}

} // namespace zorvane
