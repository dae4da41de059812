/*
 * Moves a view up and down with the finger, then passes the speed at release to a tween that
 * carries it on within its limits. A press fixes the finger's offset and the scroll range, which
 * the moves and the release after it reuse. The sampler is fed the view's own y, so a pull past an
 * end counts at its slowed pace.
 */
#include "toolkit/scroll_view.hpp"

#include "runtime/stage.hpp"
#include "runtime/tween.hpp"

namespace zorvane {

namespace {

constexpr double UNSELECT_DISTANCE = 10; // points in one move

} // namespace

ScrollView::ScrollView(const Symbol& symbol) : View(symbol) {
    DynEvent::stopAllContextEventListeners(context);
}

void ScrollView::config(double top, double height) {
    viewTop = top;
    viewHeight = height;
}

void ScrollView::activate() {
    View::activate();
    // `deactivate` leaves the flag as it is, so a drag cut short by it would otherwise resume here
    // with an old offset.
    isScrolling = false;
    DynEvent::addEventListener(stage(), Event::MOUSE_DOWN, {this, &ScrollView::startDrag}, context);
    DynEvent::addEventListener(stage(), Event::MOUSE_MOVE, {this, &ScrollView::drag}, context);
    DynEvent::addEventListener(stage(), Event::MOUSE_UP, {this, &ScrollView::endDrag}, context);
}

void ScrollView::deactivate() {
    View::deactivate();
    DynEvent::removeEventListener(stage(), Event::MOUSE_DOWN, {this, &ScrollView::startDrag}, context);
    DynEvent::removeEventListener(stage(), Event::MOUSE_MOVE, {this, &ScrollView::drag}, context);
    DynEvent::removeEventListener(stage(), Event::MOUSE_UP, {this, &ScrollView::endDrag}, context);
}

void ScrollView::startDrag(const Event& event) {
    Tween::killTweensOf(*this);
    yOffset = event.position.y - y;
    // Measured at each press, since the height may have changed: 1500 points in a view of 600 give
    // 900, and content that fits gives 0.
    yOverlap = std::max(0.0, height() - viewHeight);
    isScrolling = true;
    sampler.restart(y);
}

void ScrollView::drag(const Event& event) {
    if (!isScrolling) {
        return;
    }
    const double wanted = event.position.y - yOffset;
    const double allowed = std::clamp(wanted, viewTop - yOverlap, viewTop);
    if (wanted == allowed && std::abs(wanted - y) > UNSELECT_DISTANCE) {
        unselectChild();
    }
    // Half of what lies past an end is given up: with `viewTop` at 100, a finger asking for 160
    // gets 130.
    y = (wanted + allowed) / 2;
    sampler.sample(y);
}

void ScrollView::endDrag() {
    // Comes before the test of the flag, so that a release unselects even when no drag is running.
    unselectChild();
    if (std::exchange(isScrolling, false)) {
        Tween::throwProperty(*this, Property::Y,
                             {.velocity = sampler.speedAt(y), .min = viewTop - yOverlap, .max = viewTop});
    }
}

} // namespace zorvane
