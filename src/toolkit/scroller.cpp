/*
 * Shrinks a menu entry while it is pressed and passes each selection event to a single handler,
 * together with the entry concerned. The scrolling itself is left to the base class.
 */
#include "toolkit/scroller.hpp"

#include "toolkit/feedback.hpp"

namespace zorvane {

namespace {

constexpr double PRESS_SHRINK = 0.1;

const ClipClass<Scroller> clipClass("Scroller");

} // namespace

Scroller::Scroller(const Symbol& symbol) : ScrollView(symbol) {}

void Scroller::activateHorizontalScroll(double top, double bottom, std::string_view pattern) {
    config(top, bottom - top);
    changeChildrenStatus(pattern, true);
    activate();
}

void Scroller::addSelectableListener(std::string_view pattern, Callback<Code> handler) {
    // Entries marked by an earlier call are not unmarked here, but the handler is replaced, so the
    // last one given serves them all.
    changeChildrenStatus(pattern, true);
    selectableHandler = std::move(handler);
}

void Scroller::onChildSelected(DisplayObject& entry) {
    Feedback::settle(entry); // or it would undo the shrinking, and the release leave the entry larger
    entry.scaleX -= PRESS_SHRINK;
    entry.scaleY -= PRESS_SHRINK;
    report(entry, ON_SELECTED);
}

void Scroller::onChildUnselected(DisplayObject& entry) {
    // Adds back exactly what the press took off, so each selection needs one unselection or the
    // entry's scale drifts by 0.1.
    entry.scaleX += PRESS_SHRINK;
    entry.scaleY += PRESS_SHRINK;
    report(entry, ON_UNSELECTED);
}

void Scroller::onObjectSelected(DisplayObject& entry) {
    report(entry, ON_CONFIRMED);
}

void Scroller::report(DisplayObject& entry, Code code) {
    // Null when the entry is not a `Clip`, so a handler has to test it.
    selectedObj = dynamic_cast<Clip*>(&entry);
    selectableHandler(code);
    selectedObj = nullptr;
}

} // namespace zorvane
