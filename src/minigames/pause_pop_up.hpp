// The window over a paused game. It takes one answer, and stays up until its owner removes it.
#pragma once

#include "shell/modal_window.hpp"

namespace zorvane {

class PausePopUp : public ModalWindow {
public:
    struct Actions {
        Callback<> resume;
        Callback<> restart;
        Callback<> quit;
    };

    explicit PausePopUp(const Actions& actions);

private:
    void offer(std::string_view buttonName, const Callback<>& action, bool isAllowed);
    void choose(const Callback<>& action);

    bool hasAnswer = false;
};

} // namespace zorvane
