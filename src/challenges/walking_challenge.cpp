/*
 * Turns contacts into permissions and permissions into motion. The collision callbacks set
 * `_canJump`, `_canLeft` and `_canRight` on a character, and `handleMovement` combines them with
 * its intents on a tick to choose the impulses and then the pose. Landing, touching a wall and
 * being lifted also call a virtual hook, after the common response has been applied.
 */
#include "challenges/walking_challenge.hpp"

#include "app/main.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {

namespace {

constexpr double GRAVITY = 4000; // points a second squared
constexpr double MAX_RUN = 900;  // points a second
constexpr double MAX_RISE = 1800;
constexpr double RUN_IMPULSE = 1000; // each tick
constexpr double JUMP_IMPULSE = 6000;
// A jump is worth two ticks of pushing, which clears another member; one would barely clear the ball. The
// floor reports the feet gone after a single tick, so both are given at once.
constexpr int JUMP_PUSHES = 2;

} // namespace

WalkingChallenge::WalkingChallenge(std::string_view symbolName, int totalTime)
    : PhysicsChallenge(symbolName, totalTime, GRAVITY) {}

void WalkingChallenge::init() {
    PhysicsChallenge::init();
    setPoses(Character::IDLE_FRAME);
    faceEachOther();
    adjustHeightForBigScreens();

    addGround(FIELD_WIDTH);
    createCharacterShapes(BOUNCY_WALKER);

    using namespace Collision;
    space.onBegin(CHARACTER, FLOOR, {this, &WalkingChallenge::land});
    space.onEnd(CHARACTER, FLOOR, {this, &WalkingChallenge::takeOff});
    space.onBegin(CHARACTER, CHARACTER, {this, &WalkingChallenge::meet});
    // Goals block a runner in the same way as walls, so both share the handlers.
    for (const CollisionType barrier : {WALL, GOAL}) {
        space.onBegin(CHARACTER, barrier, {this, &WalkingChallenge::touchWall});
        space.onEnd(CHARACTER, barrier, {this, &WalkingChallenge::leaveWall});
    }
}

void WalkingChallenge::start() {
    PhysicsChallenge::start();
    addActionListener(ENTER_FRAME);
}

void WalkingChallenge::handleMovement(int slot) {
    Character& character = *charVec[slot];
    Body& body = *character.physicalBody;
    // The cap comes before the impulses of this tick, so the speed they add is first limited at
    // the next call.
    limitVelocity(body, MAX_RUN, MAX_RISE);

    // A permission withdrawn by `touchWall` cancels the push towards that barrier but leaves the
    // way back open.
    const int run = direction(character._left && character._canLeft, character._right && character._canRight);
    body.applyImpulse({run * RUN_IMPULSE, 0});
    face(character, run);
    if (character._up && character._canJump) {
        // Clearing the vertical speed makes the jump equally strong from any state. If the floor
        // has not yet reported the feet gone by the next tick, the jump is set anew rather than
        // added to the first.
        body.setVelocity({body.velocity().x, 0});
        body.applyImpulse({0, -JUMP_PUSHES * JUMP_IMPULSE});
    }

    showPose(character);
    updateCharacter(character);
    if (slot == PLAYER_SLOT) {
        dimWhileAirborne(jumpBtn);
    }
}

// Upwards is negative, so the jump pose lasts only while the character rises off the floor. When
// it begins to fall, the jump frame is swapped for the idle one, and the walk takes over if there
// is sideways speed. A character already walking skips the idle frame, which would otherwise
// interrupt its walk on each tick.
void WalkingChallenge::showPose(Character& character) {
    const Point velocity = character.physicalBody->velocity();
    if (!character._canJump && velocity.y < 0) {
        character.gotoAndStop(Character::JUMP_FRAME);
        return;
    }
    if (character.currentFrame() == Character::JUMP_FRAME || velocity.x == 0) {
        character.gotoAndStop(Character::IDLE_FRAME);
    }
    if (velocity.x != 0) {
        character.walkAnim();
    }
}

void WalkingChallenge::lift(int slot) {
    liftCharacter(*charVec[slot]->physicalBody);
    charVec[slot]->setMood(Character::MOOD_WTF);
    onLifted(slot);
}

void WalkingChallenge::land(const Fixture& character, const Fixture&) {
    characterOf(character)._canJump = true;
    // Only the vertical speed is dropped, so a running character lands without losing pace.
    character.body.setVelocity({character.body.velocity().x, 0});
    onLanded(character.body.index);
}

// Runs whenever the floor contact ends, whether by a jump or by a lift, so no second jump can
// start in the air.
void WalkingChallenge::takeOff(const Fixture& character, const Fixture&) {
    characterOf(character)._canJump = false;
    characterOf(character).setMood(Character::MOOD_DETERMINED);
    Main::playSound(SND_CHANGE);
}

void WalkingChallenge::meet(const Fixture& first, const Fixture& second) {
    // With no upper body found, as `upperOf` may return null, the two merely bump and nobody is
    // lifted.
    if (const Body* upper = upperOf(first.body, second.body)) {
        lift(upper->index);
    }
}

void WalkingChallenge::touchWall(const Fixture& character, const Fixture& wall) {
    // The tag placed on the barrier decides which direction closes: `LEFT_END` closes the left,
    // any other value the right.
    const FieldEnd end = wall.tag;
    (end == LEFT_END ? characterOf(character)._canLeft : characterOf(character)._canRight) = false;
    onWallTouched(character.body.index, end);
}

void WalkingChallenge::leaveWall(const Fixture& character, const Fixture&) {
    // Both directions reopen, whichever end was left.
    characterOf(character)._canLeft = characterOf(character)._canRight = true;
}

} // namespace zorvane
