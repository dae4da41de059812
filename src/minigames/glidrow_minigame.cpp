/*
 * Moves the world sideways while the character rises and falls in place. Until the first tap only
 * the scenery scrolls; after it, each tick moves the pipes, then the character, then scores, tilts
 * and tests for collisions. The methods share speedY: a tap sets it, gravity wears it down, and
 * both the height and the tilt follow from it.
 */
#include "minigames/glidrow_minigame.hpp"

#include "app/main.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {
namespace {

constexpr int SPEED = 2; // points a tick, of the backdrop
constexpr int TURBO_SPEED = 8;
constexpr double GRAVITY = 0.7; // points a tick, lost each tick
constexpr double TURBO_GRAVITY = 0.14;
// Against GRAVITY a kick lasts 14 / 0.7 = 20 ticks of rising; against TURBO_GRAVITY it lasts 100.
constexpr double KICK = 14;         // points a tick
constexpr double FALL_FACTOR = 1.5; // falling is faster than rising
constexpr double TILT_RATE = 0.2;   // degrees for each point of speed
constexpr double MAX_TILT = 5;      // degrees

constexpr int PIPE_COUNT = 2;
constexpr int PIPE_SPACING = 450; // points
constexpr int PIPE_OFFSET = 400;
constexpr int GAP_ROOM = 180; // beyond the character's height
constexpr int REALLY_LONG_GAP_ROOM = 200;

constexpr int PET_TICKS = 200;
constexpr double PET_DROP = 400; // points below the character
constexpr int TAPS_FOR_AWARD = 100;

} // namespace

GlidrowMinigame::GlidrowMinigame() : MinigameSketch("minigames/GlidrowMinigame") {}

void GlidrowMinigame::init() {
    MinigameSketch::init();
    // Needs the height that the base init has just measured. A character 100 points high gets a
    // gap of 280, or 300 on a really long screen, and the gap stays so when a boost shrinks the
    // character.
    const int gap =
        originalCharacterHeight + (Screen::isScreenReallyLong() ? REALLY_LONG_GAP_ROOM : GAP_ROOM);
    scrollableScenario.addPipeBundleForGame(PIPE_COUNT, PIPE_SPACING, PIPE_OFFSET, Pipe::HORIZONTAL_DOUBLE,
                                            gap);
}

void GlidrowMinigame::update() {
    // Runs first because it may end a turbo, which the speed and gravity below depend on.
    MinigameSketch::update();
    if (firstTouch) {
        scrollableScenario.setSpeedAndTranslate(isBoosting ? TURBO_SPEED : SPEED);
        yAxisHandler();
        xAxisHandler();
        rotationHandler();
        collisionChecker();
    } else {
        waitForFirstTap();
    }
    // Outside the branches, so a pet that appeared before the first tap keeps crossing once play
    // begins. Catching it is tested only in collisionChecker, after that tap.
    updatePet();
}

void GlidrowMinigame::waitForFirstTap() {
    scrollableScenario.setSpeedAndTranslateScenarioOnly(SPEED);
    if (SharedInterface::getSelectedItem(CHARACTERS) == Character::JORUND) {
        waitForPet(ORUVEL, PET_TICKS, character.y + PET_DROP);
    }
}

void GlidrowMinigame::yAxisHandler() {
    // speedY counts upwards while y grows downwards, hence the subtractions. A speed of -4 lowers
    // the character by 6 points. At limitTop the speed is kept, so the character hangs there until
    // gravity has used it up.
    speedY -= isBoosting ? TURBO_GRAVITY : GRAVITY;
    if (speedY > 0) {
        character.y = std::max<double>(limitTop, character.y - speedY);
    } else {
        character.y -= FALL_FACTOR * speedY;
    }
}

void GlidrowMinigame::xAxisHandler() {
    if (character.x > nextPipe().x) {
        onPipeComplete();
    }
}

void GlidrowMinigame::rotationHandler() {
    // The tilt builds up tick by tick: after a kick from level flight it goes to -2.66 degrees,
    // then to the limit of -5.
    character.rotation = std::clamp(character.rotation - speedY * TILT_RATE, -MAX_TILT, MAX_TILT);
}

void GlidrowMinigame::collisionChecker() {
    if (checkCollisionWithAllPipes()) {
        collisionHandler();
    }
    if (character.y > limitBottom) {
        // Fatal, so no boost absorbs a fall out of the bottom, unlike a pipe hit.
        collisionHandler(true);
    }
    checkCollisionWithPet();
}

void GlidrowMinigame::onClick(const Event& event) {
    MinigameSketch::onClick(event);
    // Replaces the speed instead of adding to it, so quick taps do not pile up.
    speedY = KICK;
    Main::playSound(SND_WHIP_IN);
    if (++tapCount >= TAPS_FOR_AWARD) {
        Main::mainObject->getAward(ACH_GLIDROW);
    }
}

} // namespace zorvane
