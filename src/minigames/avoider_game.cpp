/*
 * Drops ten monsters in five pairs onto a row of lanes and moves the character between lanes with
 * tweens. The pairs circulate: one that reaches the lanes bursts, scores and is placed above the
 * pair ahead of it, with new lanes. Taps go through `addTweenPoint`, which starts a hop or holds
 * one for `finishTween` to start. `current` links the hops with the turbo, which flies the
 * character out and puts it back in lane 0.
 */
#include "minigames/avoider_game.hpp"

#include "app/main.hpp"
#include "minigames/game_container.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {
namespace {

constexpr int LANE_COUNT = 5;
constexpr int LAST_LANE = LANE_COUNT - 1;
constexpr int MIDDLE_LANE = 2;
constexpr int LANE_SPACING = 150; // points
constexpr int LANE_OFFSET = -70;
constexpr int LANE_Y = 700;
constexpr int REALLY_LONG_LIFT = 150;   // of the lanes and the hint
constexpr double CHARACTER_HOVER = 150; // points above the lanes
constexpr double BURST_HEIGHT = 40;

constexpr double HOP_SECONDS = 0.2;
constexpr double HOP_VOLUME = 0.8;

constexpr int ENEMY_COUNT = 10; // monsters 0 and 1 are a pair, and so on
constexpr int UNREPEATED_LANES = 3;
constexpr double FIRST_PAIR_Y = -400;
constexpr int PAIR_ROOM = 220; // beyond the character's height
constexpr int TOP_SPEED = 19;  // points a tick
constexpr int SCORE_PER_SPEED_STEP = 4;

// In Turbo Mode the character shoots off to the right, and comes back from the left into the first lane.
constexpr int TURBO_SPEED = 28;
constexpr int SPEED_AFTER_TURBO = 14;
constexpr double TURBO_EXIT_X = 1100;
constexpr double TURBO_EXIT_SECONDS = 0.5;
constexpr double TURBO_RETURN_X = -600;

} // namespace

AvoiderGame::AvoiderGame()
    : MinigameSketch("minigames/AvoiderGame"), randGen(0, LAST_LANE, true, true, UNREPEATED_LANES) {}

void AvoiderGame::init() {
    MinigameSketch::init();
    shouldDestroyObjectWhenBoosting = false;
    const int lift = Screen::isScreenReallyLong() ? REALLY_LONG_LIFT : 0;
    // The lanes have to exist before the character is placed, because `lanePosition` reads them.
    scrollableScenario.addPipe(LANE_COUNT, LANE_SPACING, LANE_Y - lift, LANE_Y - lift, LANE_OFFSET);
    character.setPosition(lanePosition(current) - Point{0, CHARACTER_HOVER});
    child("tutorial").y -= lift;
    initEnemies();
}

void AvoiderGame::initEnemies() {
    spacingEnemies = originalCharacterHeight + PAIR_ROOM;
    scrollableScenario.addEnemy(ENEMY_COUNT);
    for (int i = 0; i < ENEMY_COUNT; ++i) {
        Enemy& enemy = *scrollableScenario.enemies[i];
        const int pair = i / 2;
        enemy.visible = true;
        enemy.index = i;
        // Both monsters of a pair share a height: 4 and 5 form pair 2 and start two spacings above
        // -400.
        enemy.y = FIRST_PAIR_Y - spacingEnemies * pair;
        enemy.enemyInstance().play();
        randomizeEnemy(enemy);
    }
}

// It dives head first, with its back to the nearer edge.
void AvoiderGame::randomizeEnemy(Enemy& enemy) {
    int lane = 0;
    // While the turbo runs, lane 0 is drawn again, since `onBoostEnd` brings the character back
    // into it and a monster there could meet it on arrival.
    do {
        lane = randGen.shuffleInt();
    } while (isBoosting && lane == 0);
    enemy.x = lanePosition(lane).x;
    // Lanes 0 and 1 take the first pose; the middle lane counts with the right-hand ones.
    enemy.scaleX = lane < MIDDLE_LANE ? -1 : 1;
    enemy.rotation = lane < MIDDLE_LANE ? 90 : -90;
}

void AvoiderGame::start() {
    GameContainer::setHudAsOpaque();
    MinigameSketch::start();
}

void AvoiderGame::update() {
    MinigameSketch::update();
    if (firstTouch) {
        updateEnemies();
        collisionChecker();
    }
}

void AvoiderGame::updateEnemies() {
    for (const Ref<Enemy>& enemy : scrollableScenario.enemies) {
        // Lane 0 stands for the whole row, as both ends are laid at the same height. With the row
        // at 700, a monster falls until it has reached 660 and bursts on a following tick.
        if (enemy->y < lanePosition(0).y - BURST_HEIGHT) {
            enemy->y += speed;
        } else if (enemy->isSolid && enemy->index % 2 == 0) {
            // The even monster bursts without a callback, so that the pair is scored once, through
            // its odd partner.
            enemy->destroy();
        } else if (enemy->isSolid) {
            enemy->destroy(false, {this, &AvoiderGame::onDestroyFinished});
        }
    }
}

// The pair scores, and lines up again above the one that went before it.
void AvoiderGame::onDestroyFinished(Enemy& second) {
    const auto& enemies = scrollableScenario.enemies;
    // Adding the count keeps the index from going negative: for monster 1 it gives 9, in the last
    // pair, and for monster 5 it gives 3. The new height is measured from where that pair is now,
    // so the spacing holds at any speed.
    const double pairY = enemies[(second.index + ENEMY_COUNT - 2) % ENEMY_COUNT]->y - spacingEnemies;
    // The callback comes from an odd monster only, so the index before it is its partner.
    for (Enemy* enemy : {&second, enemies[second.index - 1].get()}) {
        enemy->reset();
        enemy->y = pairY;
        randomizeEnemy(*enemy);
    }
    incrementAndReportScore();
    // Each multiple of four points adds one, which takes seven steps from 12 to 19. The turbo's 28
    // is above the top speed, so points made during it leave the speed alone.
    if (speed < TOP_SPEED && score % SCORE_PER_SPEED_STEP == 0) {
        ++speed;
    }
}

void AvoiderGame::collisionChecker() {
    for (const Ref<Enemy>& enemy : scrollableScenario.enemies) {
        if (checkCollisionWithObject(*enemy)) {
            takeHitFrom(*enemy);
        }
    }
    if (!isAlive) {
        // A hop cut off here does not reach `finishTween`, so a held hop does not start after
        // death.
        Tween::killTweensOf(character);
    }
}

void AvoiderGame::onClick(const Event& event) {
    // Returning here also keeps the tap from the base class for as long as the turbo lasts.
    if (isBoosting) {
        return;
    }
    if (!firstTouch) {
        character.setMood(Character::MOOD_WTF);
    }
    // The half of the stage that was tapped decides the side; the exact middle counts as left. The
    // first tap hops too.
    addTweenPoint(globalToLocal(event.position).x > Stage::WIDTH / 2 ? RIGHT : LEFT);
    MinigameSketch::onClick(event);
}

// The lane is counted from `current`, which is already the target of a running hop. During a hop
// from 2 to 3, a tap to the right holds lane 4 and a later tap to the left replaces it with 2.
// Steps beyond the outer lanes are dropped.
void AvoiderGame::addTweenPoint(Side side) {
    const int lane = current + side;
    if (lane < 0 || lane > LAST_LANE) {
        return;
    }
    if (tweenLock) {
        nextTween = lane;
    } else {
        playTweenTo(lane);
    }
}

void AvoiderGame::playTweenTo(int lane) {
    Main::playSound(SND_CHANGE, HOP_VOLUME);
    // Has to come before `current` changes, or the difference would be 0.
    faceTowards(lane - current);
    current = lane;
    tweenLock = true;
    Tween::to(
        character, HOP_SECONDS,
        {.x = lanePosition(lane).x, .ease = Ease::Linear, .onComplete = {this, &AvoiderGame::finishTween}});
}

void AvoiderGame::finishTween() {
    tweenLock = false;
    // The character re-enters at lane 0 after a turbo, so this takes a crossing of the whole row.
    if (current == LAST_LANE && hasUsedTurbo) {
        Main::mainObject->getAward(ACH_TOUGH_PATH);
    }
    // The held lane is emptied as it is read; left in place, it would start the same hop again
    // after each finish.
    if (const std::optional<int> lane = std::exchange(nextTween, {})) {
        playTweenTo(*lane);
    }
}

void AvoiderGame::onBoostStart() {
    faceTowards(RIGHT);
    MinigameSketch::onBoostStart();
    speed = TURBO_SPEED;
    // The tween killed below will not call `finishTween`, so the lock has to be released here, or
    // taps after the turbo would only be held.
    tweenLock = false;
    nextTween.reset(); // a hop asked for before the turbo would otherwise follow the first hop after it
    Tween::killTweensOf(character);
    Tween::to(character, TURBO_EXIT_SECONDS, {.x = TURBO_EXIT_X, .ease = Ease::Linear});
}

void AvoiderGame::onBoostEnd() {
    MinigameSketch::onBoostEnd();
    // The speed from before the turbo is not restored, whether it was lower or higher.
    speed = SPEED_AFTER_TURBO;
    hasUsedTurbo = true;
    current = 0;
    character.x = TURBO_RETURN_X;
    Tween::to(character, HOP_SECONDS, {.x = lanePosition(current).x, .ease = Ease::Linear});
}

} // namespace zorvane
