// The progress of the song download that was just started. Closing it leaves the download running.
#pragma once

#include "shell/modal_window.hpp"

namespace zorvane {

class DownloadWindow : public ModalWindow {
public:
    // For the song whose row was tapped last.
    DownloadWindow();

    // From 0 to 1.
    void setPercentage(double fraction);
    void dispose();

    bool isActive = true; // until it is closed
};

} // namespace zorvane
