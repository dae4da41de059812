// Asks in which of three ways to tell others about the game.
#pragma once

#include "shell/modal_window.hpp"

namespace zorvane {

class ShareWindow : public ModalWindow {
public:
    ShareWindow();

private:
    void onShareClick(const Event& click);
};

} // namespace zorvane
