// One run of the game, whoever drives it: the window, a script or a test. Whatever one event (the start, a
// tick, an input, a reply) changes is saved as that event ends.
#pragma once

#include "runtime/stage.hpp"

#include <functional>
#include <string>

namespace zorvane {

class Main;

// The game keeps its state in static members, so a process starts it only once.
class GameLoop {
public:
    // Replies from `awaitedAddress`, if there is one, arrive before the next tick, so that a run repeats
    // exactly.
    explicit GameLoop(std::string awaitedAddress = "");
    ~GameLoop();

    // Delivers the notices and replies that are due, then advances the game by a sixtieth of a second.
    void tick();
    // Only the replies, for while the game sleeps.
    void deliverReplies();
    void handle(const InputEvent& input);
    // Runs any change to the game as one event.
    void perform(const std::function<void()>& event);
    const Scene& picture();

    Main& application() const { return *main; }

private:
    std::string awaitedAddress;
    Ref<Stage> root;
    Ref<Main> main;
    Scene scene;
};

} // namespace zorvane
