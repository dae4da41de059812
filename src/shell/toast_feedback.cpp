/*
 * Computes the notice's height afresh on each frame from its age in ticks, through rising, resting
 * and sinking, and removes it from its parent at the end.
 */
#include "shell/toast_feedback.hpp"

#include "platform/clock.hpp"
#include "runtime/ease.hpp"
#include "toolkit/display_settings.hpp"

namespace zorvane {
namespace {

constexpr Point HIDDEN_PLACE{389, 1200};
constexpr double SHOWN_Y = 930;
constexpr int REST_TICKS = 90;
constexpr int LONG_REST_TICKS = 180;
constexpr double HIDE_TICKS = 30;

} // namespace

// At least one tick, because update divides by slideTicks; a slide of 0 seconds arrives on the
// first tick.
ToastFeedback::ToastFeedback(int icon, std::string_view message, std::string_view title, double slideSeconds)
    : Clip("shell/ToastFeedback"), slideTicks(std::max(1.0, slideSeconds * TICKS_PER_SECOND)),
      restTicks(icon == SONG_HINT ? LONG_REST_TICKS : REST_TICKS) {
    setPosition(HIDDEN_PLACE);
    DisplaySettings::disableMouseInteraction(*this);
    child("icon").gotoAndStop(icon);
    text("msg").setText(message);
    if (!title.empty()) {
        text("title").setText(title);
    }
    // It keeps its own time, because games pause and kill every tween and wait while a toast is up.
    addEventListener(Event::ENTER_FRAME, {this, &ToastFeedback::update});
}

void ToastFeedback::update() {
    ++age;
    const double risen = std::min(1.0, age / slideTicks);
    // With slideTicks 15 and restTicks 90, sinking starts after age 105 and reaches 1 at age 135.
    const double sunk = std::clamp((age - slideTicks - restTicks) / HIDE_TICKS, 0.0, 1.0);
    // While it rests, the difference is 1 - 0, which holds it at SHOWN_Y.
    y = std::lerp(HIDDEN_PLACE.y, SHOWN_Y, applyEase(Ease::QuadOut, risen) - applyEase(Ease::QuadOut, sunk));
    if (sunk == 1) {
        removeFromParent();
    }
}

} // namespace zorvane
