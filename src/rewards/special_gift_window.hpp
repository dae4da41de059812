// Opens a special gift, which holds an item or a heap of coins.
#pragma once

#include "shell/modal_window.hpp"

namespace zorvane {

class SpecialGiftWindow : public ModalWindow {
public:
    SpecialGiftWindow();

    // The gift notice's message: a product's label, a text such as "1500 COINS!", or empty for a draw.
    void setWindow(std::string_view message);

private:
    void enter();
    void onClick(const Event& click);
    void openGift();
    void payContents();
    void showOkButton();

    TextField& msg = window.text("msg");
    Clip& object = window.child("gift.object");
    Clip& btn = window.child("btn");
    std::string contents;
};

} // namespace zorvane
