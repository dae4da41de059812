// A window that a phone's system would draw. Making one opens it, above the game and out of the game's reach:
// it listens directly and uses no tweens, so nothing that the game stops can leave it stuck.
#pragma once

#include "runtime/clip.hpp"

namespace zorvane {

class SystemWindow : public Clip {
protected:
    // The art's origin is the middle of the screen.
    explicit SystemWindow(std::string_view symbolName);

    void onTap(std::string_view button, const Callback<>& action);
    void close() { removeFromParent(); }
};

} // namespace zorvane
