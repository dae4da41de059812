/*
 * Shows adverts in two windows: a card that waits for a tap, and a video that counts frames up to
 * `LENGTH_TICKS`. `update` drives the video, and `end` is called with false by the close button or
 * with true when the time is up. Both windows close before they run their callback.
 */
#include "services/stand_ins/house_ads.hpp"

#include "runtime/stage.hpp"

namespace zorvane {

namespace {

constexpr int TICKS_PER_SCENE = 100;

// Each frame of a showcase is one advert.
void showAdvert(Clip& showcase, int turn) {
    // Frames count from 1: with four frames, turn 3 shows frame 4 and turn 4 wraps to frame 1.
    showcase.gotoAndStop(turn % showcase.totalFrames() + 1);
}

} // namespace

AdCard::AdCard(int turn, Callback<> onClosed)
    : SystemWindow("services/AdCard"), onClosed(std::move(onClosed)) {
    name = "adCard";
    showAdvert(child("showcase"), turn);
    onTap("btnClose", {this, &AdCard::dismiss});
    onTap("btnContinue", {this, &AdCard::dismiss});
}

void AdCard::dismiss() {
    close();
    onClosed();
}

AdVideo::AdVideo(int turn, Callback<bool> onEnded)
    : SystemWindow("services/AdVideo"), turn(turn), onEnded(std::move(onEnded)) {
    name = "adVideo";
    showCountdown();
    onTap("btnClose", {this, &AdVideo::end, false});
    addEventListener(Event::ENTER_FRAME, {this, &AdVideo::update});
    // Its end restarts the music, which must not happen behind the player's back.
    stage().addEventListener(Event::DEACTIVATE, {this, &AdVideo::setPaused, true});
    stage().addEventListener(Event::ACTIVATE, {this, &AdVideo::setPaused, false});
}

void AdVideo::update() {
    // Paused frames are not counted, so time away does not bring the reward nearer.
    if (isPaused) {
        return;
    }
    if (++elapsed < LENGTH_TICKS) {
        showCountdown();
    } else {
        end(true);
    }
}

void AdVideo::showCountdown() {
    showAdvert(child("showcase"), turn + elapsed / TICKS_PER_SCENE);
    // Rounds up, so the text starts at 5 and reads 1, not 0, during the last second.
    text("countdown").setText((LENGTH_TICKS - elapsed + TICKS_PER_SECOND - 1) / TICKS_PER_SECOND);
    child("progress").scaleX = static_cast<double>(elapsed) / LENGTH_TICKS;
}

void AdVideo::end(bool wasWatched) {
    // Removed first, so that no later frame can run into a second report.
    removeEventListener(Event::ENTER_FRAME, {this, &AdVideo::update});
    close();
    onEnded(wasWatched);
}

} // namespace zorvane
