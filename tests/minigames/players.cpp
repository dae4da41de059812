#include "minigames/players.hpp"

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

} // namespace

const std::vector<MinigamePlayer>& minigamePlayers() {
    static const std::vector<MinigamePlayer> players{
        {"Glidrow", MINIGAME_GLIDROW, playGlidrow},
    };
    return players;
}

} // namespace zorvane
