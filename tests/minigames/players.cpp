#include "minigames/players.hpp"

#include "actors/coin.hpp"
#include "drive/sightings.hpp"
#include "state/ids.hpp"

namespace zorvane {
namespace {

// Flaps whenever it sinks into the lower part of the next gap.
void playGlidrow(Driver& driver, const MinigameSketch& game) {
    const Pipe& next = *std::ranges::min(game.scrollableScenario.pipes, {}, [&](const Ref<Pipe>& pipe) {
        const bool isBehind = pipe->x < game.character.x - 95;
        return std::pair(isBehind, pipe->x);
    });
    if (game.character.y > next.y + 60) {
        driver.tap(OPEN_SKY);
    }
}

// Flaps on and on, and so spends most of its time at the ceiling.
void flapOnAndOn(Driver& driver, const MinigameSketch&) {
    if (Clock::ticks() % 8 == 0) {
        driver.tap(OPEN_SKY);
    }
}

// The nearest of a pool that lies ahead, given how far ahead each is.
template <class T, class Distance>
const T& nearest(const std::vector<Ref<T>>& pool, Distance ahead) {
    return *std::ranges::min(pool, {},
                             [&](const Ref<T>& each) { return std::pair(ahead(*each) < 0, ahead(*each)); });
}

// Keeps turning towards the next gap, or to the roomier side of a monster that comes first.
void playSwing(Driver& driver, const MinigameSketch& game) {
    static double lastX = 0;
    const Character& rider = game.character;
    const double speed = rider.x - std::exchange(lastX, rider.x);
    const Pipe& wall =
        nearest(game.scrollableScenario.pipes, [&](auto& pipe) { return rider.y + 50 - pipe.y; });
    const Enemy& monster = *game.scrollableScenario.enemies.front();
    double goal = wall.x;
    if (monster.y > wall.y && monster.y < rider.y + 110) {
        const double meetingX = monster.x - monster.scaleX * (rider.y - monster.y) * 0.3;
        const bool goesLeft = meetingX > 540 || (meetingX > 230 && rider.x < meetingX);
        goal = goesLeft ? std::min(goal, meetingX - 190) : std::max(goal, meetingX + 190);
    }
    const double restingX = rider.x + speed * std::abs(speed) / 2;
    if ((goal - restingX) * rider.scaleX < -20) {
        driver.tap(OPEN_SKY);
    }
}

// Goes for the coin with the arrow keys, unless a monster is coming up underneath.
void playFreeFall(Driver& driver, const MinigameSketch& game) {
    const Character& rider = game.character;
    double step = visibleOfType<Coin>(stage()).empty()
                      ? 384 - rider.x
                      : visibleOfType<Coin>(stage()).front()->x + Coin::CENTER.x - rider.x;
    for (const Ref<Enemy>& monster : game.scrollableScenario.enemies) {
        const double away = std::remainder(rider.x - monster->x, 770);
        if (monster->isSolid && monster->y > rider.y - 130 && monster->y < rider.y + 450) {
            step = std::abs(away) < 200 ? std::copysign(100, away) : 0;
        }
    }
    driver.setKey(Key::Left, step < -40);
    driver.setKey(Key::Right, step > 40);
}

// Between hops, heads for the nearest lane that the coming pair leaves free, as soon as the way is clear.
void playAvoider(Driver& driver, const MinigameSketch& game) {
    const Character& rider = game.character;
    const auto isThreatened = [&](double x, double from, double to) {
        return x < 0 || x > 768 ||
               std::ranges::any_of(game.scrollableScenario.enemies, [&](const Ref<Enemy>& monster) {
                   const double height = rider.y - monster->y;
                   return monster->isSolid && std::abs(monster->x - x) < 1 && height >= from && height < to;
               });
    };
    const auto isDoomed = [&](double x) { return isThreatened(x, 130, 540); };
    if (Tween::isTweening(rider) || !(isDoomed(rider.x) || isThreatened(rider.x, 0, 130))) {
        return;
    }
    for (const int lanes : {-1, 1, -2, 2}) {
        if (!isDoomed(rider.x + lanes * 150)) {
            if (!isThreatened(rider.x + std::copysign(150, lanes), -70, 260)) {
                const Key key = lanes < 0 ? Key::Left : Key::Right;
                driver.setKey(key, true);
                driver.setKey(key, false);
            }
            return;
        }
    }
}

// Dashes a little before the gap, once it is at the foot of a floor.
void playSkippy(Driver& driver, const MinigameSketch& game) {
    const Character& rider = game.character;
    const Pipe& wall =
        nearest(game.scrollableScenario.pipes, [&](auto& pipe) { return rider.y + 80 - pipe.y; });
    const double lead = wall.x - rider.x;
    if (lead > 10 && lead < 120 && rider.y - wall.y > 200 && rider.y - wall.y < 260) {
        driver.tap(OPEN_SKY);
    }
}

// Holds Space while it is below the middle of the next gap.
void playCollect(Driver& driver, const MinigameSketch& game) {
    const Character& rider = game.character;
    const Pipe& next = nearest(game.scrollableScenario.pipes, [&](auto& pipe) { return pipe.x - rider.x; });
    driver.setKey(Key::Jump, rider.y > next.y);
}

void letGoOfSpace(Driver& driver, const MinigameSketch&) {
    driver.setKey(Key::Jump, false);
}

// Nudges the character towards the next gap with a short drag on every tick.
void playMaze(Driver& driver, const MinigameSketch& game) {
    const Character& rider = game.character;
    const Pipe& wall =
        nearest(game.scrollableScenario.pipes, [&](auto& pipe) { return pipe.y + 80 - rider.y; });
    driver.press(1, OPEN_SKY);
    driver.move(1, OPEN_SKY + Point{std::clamp((wall.x - rider.x) / 4, -12.0, 12.0), 0});
}

// Taps the closest monster, four times a second.
void playMonsterTap(Driver& driver, const MinigameSketch& game) {
    const Enemy& closest = nearest(game.scrollableScenario.enemies, [&](const Enemy& monster) {
        return monster.isSolid ? (monster.position() - game.character.position()).length() : -1;
    });
    if (Clock::ticks() % 15 == 0 && (closest.position() - game.character.position()).length() < 330) {
        driver.tap(closest.position());
    }
}

} // namespace

const std::vector<MinigamePlayer>& minigamePlayers() {
    static const std::vector<MinigamePlayer> players{
        {"Glidrow", MINIGAME_GLIDROW, playGlidrow, nullptr, false, flapOnAndOn},
        {"Swing", MINIGAME_SWING, playSwing},
        {"FreeFall", MINIGAME_FREEFALL, playFreeFall},
        {"Avoider", MINIGAME_AVOIDER, playAvoider},
        {"DashUp", MINIGAME_DASH, playSkippy, nullptr, true},
        {"Collect", MINIGAME_COLLECT, playCollect, letGoOfSpace},
        {"Maze", MINIGAME_MAZE, playMaze},
        {"MonsterTap", MINIGAME_TAP, playMonsterTap},
    };
    return players;
}

} // namespace zorvane
