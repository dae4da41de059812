/*
 * Flies the character through a band of gaps whose height wanders, while the world scrolls past
 * it. Pipes are recycled through `setPipe`, which derives each height from the neighbour before it
 * and revives the coin that the pipe carries. A touch only flips `yMoveDirection`; `yAxisHandler`
 * turns that into gradual speed on each tick. Coins raise `additional`, which speeds up the
 * scrolling and loosens the vertical cap together.
 */
#include "minigames/collect_game.hpp"

#include "app/main.hpp"
#include "platform/random.hpp"
#include "state/shared_interface.hpp"

namespace zorvane {
namespace {

constexpr double SPEED = 3; // points a tick, of the backdrop
constexpr int IDLE_SPEED = 1;
constexpr double TURBO_SPEED = 8;
constexpr double VERTICAL_CAP = 5; // points a tick, never quite reached
constexpr double TILT = 5;         // degrees

constexpr double SPEED_STEP = 0.25;
constexpr double MAX_ADDITIONAL = 2.5;
constexpr int SCORE_PER_SPEED_STEP = 10;

constexpr int PIPE_COUNT = 5;
constexpr int PIPE_SPACING = 190; // points
constexpr int PIPE_OFFSET = 800;
constexpr int GAP_ROOM = 180; // beyond the character's height
constexpr int WAVE_STEP = 40; // from one gap to the next
constexpr double WAVE_TURN_CHANCE = 0.03;

constexpr std::array COIN_PIPES{2, 4};
constexpr Point COIN_OFFSET{-30, -80}; // from the middle of the gap

constexpr double FOLLOWER_DISTANCE = 140;
constexpr double FOLLOWER_SCALE = 0.9;

} // namespace

CollectGame::CollectGame() : MinigameSketch("minigames/CollectGame") {}

void CollectGame::init() {
    MinigameSketch::init();
    direction = Random::next() > 0.5 ? 1 : -1;
    for (const int pipeIndex : COIN_PIPES) {
        coins.emplace_back(&add<Coin>())->metaIndex = pipeIndex;
    }
    scrollableScenario.addPipeBundleForGame(PIPE_COUNT, PIPE_SPACING, PIPE_OFFSET, Pipe::HORIZONTAL_DOUBLE,
                                            originalCharacterHeight + GAP_ROOM);
    scrollableScenario.onPipeReset = {this, &CollectGame::setPipe};
    initEnemy();
    // Pipe 0 keeps its height as the start of the wave. The others follow in rising order, because
    // each one reads the pipe before it.
    for (int i = 1; i < PIPE_COUNT; ++i) {
        setPipe(i);
    }
    // Waits until the pipes have their heights, from which the coins take their places.
    coinUpdate();
}

// It only gives chase, and never hurts.
void CollectGame::initEnemy() {
    scrollableScenario.addEnemy(1);
    follower().visible = true;
    follower().setPosition(character.position() - Point{FOLLOWER_DISTANCE, 0});
    follower().scaleX = -FOLLOWER_SCALE;
    follower().scaleY = FOLLOWER_SCALE;
    follower().enemyInstance().play();
}

// Carries the wave on from the pipe before.
void CollectGame::setPipe(int index) {
    if (Random::next() < WAVE_TURN_CHANCE) {
        direction = -direction;
    }
    const auto& pipes = scrollableScenario.pipes;
    // Wraps round, so pipe 0 carries on from pipe 4.
    const int previousY = static_cast<int>(pipes[(index + PIPE_COUNT - 1) % PIPE_COUNT]->y);
    // Downwards is positive, so `pipeTopRange` is the larger limit and `pipeBottomRange` the
    // smaller. From 300 downwards, 340 must still be below the first; upwards, 260 must be above
    // the second.
    const bool hasRoom = direction == 1 ? previousY + WAVE_STEP < scrollableScenario.pipeTopRange
                                        : previousY - WAVE_STEP > scrollableScenario.pipeBottomRange;
    // Comes after the chance turn, so a turn that would lead out of the range is reversed again.
    if (!hasRoom) {
        direction = -direction;
    }
    pipes[index]->y = previousY + WAVE_STEP * direction;
    for (const Ref<Coin>& coin : coins) {
        if (coin->metaIndex == index) {
            coin->reset();
        }
    }
}

void CollectGame::start() {
    MinigameSketch::start();
    addActivity(ACTIVITY_RELEASE_TOUCH);
}

void CollectGame::update() {
    MinigameSketch::update();
    if (firstTouch) {
        xAxisHandler();
        yAxisHandler();
        rotationHandler();
        collisionChecker();
        coinUpdate();
    } else {
        // Until the first touch only the backdrop drifts, and neither pipes nor collisions are
        // handled.
        scrollableScenario.setSpeedAndTranslateScenarioOnly(IDLE_SPEED);
    }
}

void CollectGame::xAxisHandler() {
    // The turbo replaces the earned speed rather than adding to it: 8 against at most 3 + 2.5.
    scrollableScenario.setSpeedAndTranslate(isBoosting ? TURBO_SPEED : SPEED + additional);
}

void CollectGame::yAxisHandler() {
    // The speed changes by one a tick and the sum must stay under the cap, so a cap of 5 allows 4,
    // and the first bonus, making it 5.25, allows 5.
    if (std::abs(speedY + yMoveDirection) < VERTICAL_CAP + additional) {
        speedY += yMoveDirection;
    }
    character.y += speedY;
    // Once the turbo has destroyed the follower, it is left at its last height.
    if (follower().isSolid) {
        follower().y = character.y;
    }
}

void CollectGame::rotationHandler() {
    // Climbing tilts by 5 degrees and sinking by -5. Zero is handled apart, because its negation
    // is -0.0, whose sign `copysign` would turn into a tilt.
    character.rotation = speedY == 0 ? 0 : std::copysign(TILT, -speedY);
}

void CollectGame::collisionChecker() {
    if (checkCollisionWithAllPipes()) {
        collisionHandler();
    }
    if (character.y > limitBottom) {
        collisionHandler(true);
    }
    for (const Ref<Coin>& coin : coins) {
        if (checkCollisionWithObject(*coin)) {
            coin->destroy();
            incrementAndReportScore();
            // Ten steps of 0.25 reach the maximum exactly, as these fractions have no rounding
            // error in binary.
            if (score % SCORE_PER_SPEED_STEP == 0 && additional < MAX_ADDITIONAL) {
                additional += SPEED_STEP;
            }
        }
    }
}

void CollectGame::coinUpdate() {
    for (const Ref<Coin>& coin : coins) {
        // The place is set afresh from the pipe instead of being moved, so a coin cannot drift
        // away from its gap.
        coin->setPosition(scrollableScenario.pipes[coin->metaIndex]->position() + COIN_OFFSET);
    }
}

void CollectGame::onClick(const Event& event) {
    MinigameSketch::onClick(event);
    // Holds until `touchUp`. From a sinking speed of 4 it takes eight ticks to reach a climb of 4.
    yMoveDirection = -1;
}

void CollectGame::touchUp() {
    yMoveDirection = 1;
}

void CollectGame::onBoostStart() {
    MinigameSketch::onBoostStart();
    follower().destroy();
    Main::mainObject->getAward(ACH_KILL_ENEMY);
}

} // namespace zorvane
