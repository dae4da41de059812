// The house kit's two adverts, which show off the game's own items. `turn` picks which ones.
#pragma once

#include "platform/clock.hpp"
#include "services/stand_ins/system_window.hpp"

namespace zorvane {

// An interstitial.
class AdCard : public SystemWindow {
public:
    AdCard(int turn, Callback<> onClosed);

private:
    void dismiss();

    Callback<> onClosed;
};

// A rewarded video. It closes itself at its end; `onEnded` hears whether it got that far.
class AdVideo : public SystemWindow {
public:
    static constexpr int LENGTH_TICKS = 5 * TICKS_PER_SECOND;

    AdVideo(int turn, Callback<bool> onEnded);

private:
    void update();
    void showCountdown();
    void setPaused(bool paused) { isPaused = paused; }
    void end(bool wasWatched);

    int turn;
    Callback<bool> onEnded;
    int elapsed = 0; // ticks
    bool isPaused = false;
};

} // namespace zorvane
