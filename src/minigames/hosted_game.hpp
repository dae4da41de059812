// What a game container asks of the minigame or challenge that it hosts.
#pragma once

#include "runtime/clip.hpp"

namespace zorvane {

class HostedGame : public Clip {
public:
    // Once, while the screen is still covered. The game is in its container by then.
    virtual void init() = 0;
    // Once, when the player may begin.
    virtual void start() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Before the game is dropped: at its end, on a restart and on quitting.
    virtual void destroy() = 0;

protected:
    explicit HostedGame(std::string_view symbolName) : Clip(symbolName) {}
};

} // namespace zorvane
