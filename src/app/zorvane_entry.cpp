// zorvane: the game, in a window and in real time.
#include "app/game_loop.hpp"
#include "app/installation.hpp"
#include "platform/audio.hpp"
#include "platform/clock.hpp"
#include "platform/desktop.hpp"
#include "platform/http.hpp"
#include "platform/platform_error.hpp"
#include "platform/random.hpp"
#include "platform/window.hpp"

#include <CLI/CLI.hpp>

#include <future>
#include <memory>
#include <optional>
#include <random>
#include <thread>

namespace zorvane {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

constexpr auto TICK = std::chrono::nanoseconds(1s) / TICKS_PER_SECOND;
// After a longer stall (a suspended machine) the game carries on from where it was, rather than racing.
constexpr auto LONGEST_CATCH_UP = 250ms;
constexpr auto HIDDEN_NAP = 500ms;

void play(GameLoop& game, Window& window) {
    auto nextTick = steady_clock::now();
    while (!window.isClosed()) {
        for (const InputEvent& input : window.takeInput()) {
            game.handle(input);
        }
        Audio::suspend(window.isHidden());
        if (window.isHidden()) {
            game.deliverReplies(); // going to the background is what starts the cloud copy's upload
            window.waitForInput(HIDDEN_NAP);
            nextTick = steady_clock::now();
            continue;
        }
        const auto now = steady_clock::now();
        for (nextTick = std::max(nextTick, now - LONGEST_CATCH_UP); nextTick <= now; nextTick += TICK) {
            game.tick();
        }
        window.show(game.picture());
        std::this_thread::sleep_until(nextTick);
    }
    // As on a phone, the game goes to the background before it ends.
    game.handle({.kind = InputEvent::Kind::Deactivate});
}

void run(int argc, char** argv) {
    Options options;
    CLI::App commandLine("My Zorvane: minigames, challenges and songs with the band.", "zorvane");
    options.addTo(commandLine);
    if (!parseCommandLine(commandLine, argc, argv)) {
        return;
    }
    Installation installation(options);
    Desktop::connect();
    Random::seed(std::random_device()());

    // Opening the window and OpenGL is most of the start and needs this thread, so the game is built on a
    // second one meanwhile, which the window starts once its display is open. The window then starts with
    // the game's first picture, painted on that thread too. The backend starts there as well: beside the
    // opening display, its threads slowed the reading of the keyboard's tables, which then took a lock for
    // every character.
    std::promise<std::unique_ptr<GameLoop>> built;
    const auto buildGame = [&built, &installation] {
        installation.startBackend();
        auto game = std::make_unique<GameLoop>();
        Scene firstPicture = game->picture();
        built.set_value(std::move(game));
        return firstPicture;
    };
    std::optional<Audio::Output> sound; // ends last, after the game has stopped its music
    std::unique_ptr<GameLoop> game;     // ends after the window that shows it
    Window window(buildGame);
    game = built.get_future().get();

    // Then the libraries that the first picture does not need, each on a thread of its own: loading them
    // beside the window would hold it up, as every thread waits on the same loader. The sound's is opened
    // now, as the loading screen plays its first sound in a moment; the HTTP library at the first request,
    // which the title screen does not make. Until they are there, the game is silent and its requests wait.
    sound.emplace();
    Http::loadOnItsOwnThread();
    play(*game, window);
}

} // namespace
} // namespace zorvane

int main(int argc, char** argv) {
    return zorvane::runReportingErrors([&] { zorvane::run(argc, argv); });
}
