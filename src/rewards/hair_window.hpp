// Dyes Jorund's hair in one of nine colours, of which the last three come from a chest.
#pragma once

#include "shell/modal_window.hpp"

namespace zorvane {

class HairWindow : public ModalWindow {
public:
    HairWindow();

private:
    void showColors();
    void onClick(const Event& click);
    void dye(int color);
    void refuse(int color);
    Clip& colorButton(int color) const;
};

} // namespace zorvane
