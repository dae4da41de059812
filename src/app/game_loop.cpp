/*
 * Runs the game as a series of events, each wrapped in perform(), which commits memory once the
 * event is over. A tick is up to three of them: notices, then replies if HTTP is busy, then the
 * stage. picture() composes outside any event.
 */
#include "app/game_loop.hpp"

#include "app/main.hpp"
#include "platform/audio.hpp"
#include "platform/http.hpp"
#include "toolkit/memory.hpp"

namespace zorvane {

GameLoop::GameLoop(std::string awaitedAddress)
    : awaitedAddress(std::move(awaitedAddress)), root(make<Stage>()) {
    perform([&] { main = make<Main>(); });
}

// A last try for whatever the disk has refused so far.
GameLoop::~GameLoop() {
    perform(Memory::markChanged);
}

void GameLoop::tick() {
    perform(Audio::deliverNotices);
    deliverReplies();
    perform([&] { root->tick(); });
}

void GameLoop::deliverReplies() {
    if (Http::isBusy()) {
        perform([&] { awaitedAddress.empty() ? Http::poll() : Http::drain(awaitedAddress); });
    }
}

void GameLoop::handle(const InputEvent& input) {
    perform([&] { root->handle(input); });
}

void GameLoop::perform(const std::function<void()>& event) {
    {
        // The inner braces end the reprieve before the commit, so whatever its end sets off is
        // saved too.
        const Object::Reprieve untilTheEventEnds;
        event();
    }
    Memory::commit();
}

const Scene& GameLoop::picture() {
    root->compose(scene);
    return scene;
}

} // namespace zorvane
