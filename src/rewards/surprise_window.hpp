// The surprise chests, nine to a page, which open as the player's stars add up.
#pragma once

#include "shell/modal_window.hpp"

namespace zorvane {

class ChestSlot;

class SurpriseWindow : public ModalWindow {
public:
    SurpriseWindow();

private:
    void showPage(int page);
    void onClick(const Event& click);
    void onChestTapped(ChestSlot& tapped);
    void onChestOpened();
    void close();
    ChestSlot& slot(int index) const;

    int currentPage = 0;
};

} // namespace zorvane
