/*
 * Lets a finger steer the character sideways while the walls scroll vertically past it. Touch
 * events just store the finger's position; each tick turns the change since the last one into a
 * move, scrolls the walls, scores a passed one and then tests the next for a hit. Passing walls
 * also raises speedY and multiplier, so the steering gets quicker along with the fall.
 */
#include "minigames/maze_game.hpp"

#include "app/main.hpp"
#include "toolkit/dyn_event.hpp"
#include "toolkit/dyn_sound.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {
namespace {

constexpr double START_DROP = 70; // points below the top of the content
constexpr int TOP_SPEED = 13;     // points a tick
constexpr int TURBO_SPEED = 30;
constexpr int SCORE_PER_LEVEL = 5;
constexpr double MULTIPLIER_STEP = 0.5; // at every other level

constexpr int MAX_DRAG = 500; // points a tick
constexpr int WHIP_DRAG = 15;
constexpr double WHIP_VOLUME = 0.8;

constexpr int CLOUD_COUNT = 5;
constexpr int CLOUD_SPACING = 700; // points
constexpr int WALL_COUNT = 5;
constexpr int WALL_ROOM = 300; // beyond the character's height
constexpr int WALL_OFFSET = 300;
constexpr int GAP_ROOM = 130;      // beyond the character's width
constexpr double WALL_PASSED = 80; // points above the character

} // namespace

MazeGame::MazeGame() : MinigameSketch("minigames/MazeGame") {}

void MazeGame::init() {
    MinigameSketch::init();
    // Usable before the first tap here, so pressing the boost can itself begin the play.
    enableBoostButton();
    scrollableScenario.setSkyMode();
    scrollableScenario.addCloud(CLOUD_COUNT, CLOUD_SPACING);
    scrollableScenario.addPipeBundleForGame(WALL_COUNT, originalCharacterHeight + WALL_ROOM, WALL_OFFSET,
                                            Pipe::VERTICAL_DOUBLE, originalCharacterWidth + GAP_ROOM);
    child("tutorial").y -= Screen::getAdditionalHeight() / 2;
    character.y = Main::mainObject->getScrollableContentYPosition() + START_DROP;
}

void MazeGame::start() {
    MinigameSketch::start();
    addActivity(ACTIVITY_RELEASE_TOUCH);
    // Not one of the activities that pause switches off. That does no harm, as touchMove only
    // stores a position and pause ends the drag through touchUp. Sharing the context gets it
    // removed with the other listeners.
    DynEvent::addEventListener(stage(), Event::TOUCH_MOVE, {this, &MazeGame::touchMove}, context);
}

void MazeGame::update() {
    MinigameSketch::update();
    if (firstTouch) {
        handleXAxis();
        handleYAxis();
        collisionChecker();
    } else {
        scrollableScenario.translateCloudsHorizontallyOnly();
    }
}

void MazeGame::handleXAxis() {
    // Returns before lastXPosition is updated, so what a held finger travels during the turn is
    // made up in one step afterwards, within MAX_DRAG.
    if (!movingX || isRotating) {
        return;
    }
    // The exchange hands back the old position and stores the new one. From 300 to 320 the drag is
    // 20, which moves the character 30 points at a multiplier of 1.5.
    const int drag = std::clamp(fingerX - std::exchange(lastXPosition, fingerX), -MAX_DRAG, MAX_DRAG);
    // The product is negative when the drag goes against the way the character faces. Stopping the
    // whip lets the test below start it afresh for the new direction.
    if (drag * character.scaleX < 0) {
        flipCharacter();
        DynSound::stopSound(SND_WHIP_OUT);
    }
    if (std::abs(drag) > WHIP_DRAG && !DynSound::IsPlaying(SND_WHIP_OUT)) {
        Main::playSound(SND_WHIP_OUT, WHIP_VOLUME);
    }
    character.x += drag * multiplier;
}

void MazeGame::handleYAxis() {
    scrollableScenario.setSpeedAndTranslateVertically(isBoosting ? TURBO_SPEED : speedY);
    if (character.y - nextPipe().y > WALL_PASSED) {
        onPipeComplete();
        // Walls passed in turbo score without raising the level.
        if (score % SCORE_PER_LEVEL == 0 && !isBoosting) {
            levelUp();
        }
    }
}

void MazeGame::levelUp() {
    // From 9, the speed goes through 10, 11, 12 and 13, and the even values add 0.5 each, so the
    // multiplier ends at 2.5. At TOP_SPEED neither changes.
    if (speedY < TOP_SPEED && ++speedY % 2 == 0) {
        multiplier += MULTIPLIER_STEP;
    }
}

void MazeGame::collisionChecker() {
    // Testing one wall is enough because handleYAxis has already moved on from a wall that was
    // passed.
    if (checkCollisionWithObject(nextPipe())) {
        collisionHandler();
    }
}

void MazeGame::onClick(const Event& event) {
    MinigameSketch::onClick(event);
    // Takes the new finger's position as the starting point too, so the first drag is 0 and the
    // character does not jump to the finger.
    touchMove(event);
    lastXPosition = fingerX;
    movingX = true;
}

void MazeGame::touchMove(const Event& event) {
    if (event.touchId == playingFinger) {
        fingerX = static_cast<int>(globalToLocal(event.position).x);
    }
}

void MazeGame::touchUp() {
    movingX = false;
}

void MazeGame::onBoostStart() {
    MinigameSketch::onBoostStart();
    rotateForBoost();
}

} // namespace zorvane
