// The offer that changes every two hours: one item at half price, cheaper with each video and free after
// three.
#pragma once

#include "runtime/timer.hpp"
#include "shell/modal_window.hpp"

namespace zorvane {

class OfferWindow : public ModalWindow {
public:
    OfferWindow();

    // A video has been watched for the offer.
    void onVideoCallback();

private:
    // The frames of `window`.
    enum Look { LOADING = 1, APOLOGY, FOR_SALE, OWNED };

    void onDateGot();
    void onDateError();
    void decreaseTime();
    void updateDisplay();
    void show(Look look, std::string_view text);

    void onMouseDown(const Event& press);
    void onMouseUp(const Event& release);
    void onClick(const Event& click);
    void buy();
    void watchVideo();
    void unlock();
    void countCheat();
    void close();

    Ref<Timer> countdown;
    int secondsLeft = 0;
    WeakRef<DisplayObject> pressedButton;
    int cheatCount = 0;
};

} // namespace zorvane
