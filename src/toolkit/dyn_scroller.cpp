/*
 * Scrolls a list by moving the whole clip, while a few row clips are reused for all its rows.
 * Touch handlers and the throw change y; the per-frame update compares y with currentY and moves
 * at most one clip to the other end. firstItemIndex, firstItemIDPointer and currentY must change
 * together, since they tell which clip is topmost, which row it shows and where scrolling is
 * measured from.
 */
#include "toolkit/dyn_scroller.hpp"

#include "runtime/stage.hpp"
#include "runtime/tween.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/string_utils.hpp"

namespace zorvane {

namespace {

constexpr int RECYCLE_MARGIN = 50;   // points
constexpr int HEADER_HEIGHT = 300;   // of the screen above the list
constexpr double TAP_TOLERANCE = 30; // points that a finger may slip and still press a button
constexpr double PRESS_SHRINK = 0.2;
constexpr double MAX_THROW_SECONDS = 1.2;

const ClipClass<DynScroller> clipClass("DynScroller");

} // namespace

// The distance between item0 and item1 gives the row spacing: at y 10 and 130 it is 120. Further
// clips are taken up to the first missing number.
DynScroller::DynScroller(const Symbol& symbol) : Clip(symbol), itens{&child("item0"), &child("item1")} {
    while (Clip* item = find("item" + std::to_string(itens.size()))) {
        itens.push_back(item);
    }
    rows.resize(itens.size());
    firstRowY = itens[0]->y;
    itemHeight = static_cast<int>(itens[0]->height());
    itemSpacing = static_cast<int>(itens[1]->y - firstRowY);
}

void DynScroller::init(int lastRow, int visibleHeight, Fill fill, Select select) {
    totalItens = lastRow;
    viewHeight = visibleHeight;
    initialY = static_cast<int>(y);
    firstItemIndex = firstItemIDPointer = 0;
    isDragging = false;
    fillRow = std::move(fill);
    selectButton = std::move(select);
    for (int slot = 0; slot < slotCount(); ++slot) {
        showRow(slot, slot);
    }
    if (indicator) {
        indicator->visible = std::abs(totalHeight() - viewHeight) > 2 * itemHeight;
    }
}

void DynScroller::activate() {
    DynEvent::addEventListener(stage(), Event::MOUSE_DOWN, {this, &DynScroller::onPress}, context);
    DynEvent::addEventListener(stage(), Event::MOUSE_MOVE, {this, &DynScroller::onMove}, context);
    DynEvent::addEventListener(stage(), Event::ENTER_FRAME, {this, &DynScroller::update}, context);
    DynEvent::addEventListener(stage(), Event::MOUSE_OUT, {this, &DynScroller::releaseButton}, context);
    DynEvent::addEventListener(stage(), Event::MOUSE_UP, {this, &DynScroller::onRelease}, context);
}

void DynScroller::deactivate() {
    DynEvent::removeEventListener(stage(), Event::MOUSE_DOWN, {this, &DynScroller::onPress}, context);
    DynEvent::removeEventListener(stage(), Event::MOUSE_MOVE, {this, &DynScroller::onMove}, context);
    DynEvent::removeEventListener(stage(), Event::ENTER_FRAME, {this, &DynScroller::update}, context);
    DynEvent::removeEventListener(stage(), Event::MOUSE_OUT, {this, &DynScroller::releaseButton}, context);
    DynEvent::removeEventListener(stage(), Event::MOUSE_UP, {this, &DynScroller::onRelease}, context);
}

void DynScroller::setCustomInitialY(int savedY) {
    currentY = y;
    // Clamped between the start and the place where the last row meets the bottom of the view.
    // With a start of 100, a view of 600 and a total of 2000, a saved -5000 becomes -1300.
    y = std::min<double>(currentY, std::max(savedY, initialY + viewHeight - totalHeight()));
    const double beyondFirstRow = currentY - y - (itemHeight + RECYCLE_MARGIN);
    if (beyondFirstRow > 0) {
        // Rounded up so that the next update finds no clip left to send below. With height and
        // spacing 100, a jump of 430 lies 280 beyond, so row 3 comes first and currentY drops by
        // 300, leaving a difference of -130.
        firstItemIDPointer = static_cast<int>(std::ceil(beyondFirstRow / itemSpacing));
        currentY -= firstItemIDPointer * itemSpacing;
        for (int slot = 0; slot < slotCount(); ++slot) {
            showRow(slot, firstItemIDPointer + slot);
        }
    }
    placeIndicator();
}

void DynScroller::refreshRows() {
    for (int slot = 0; slot < slotCount(); ++slot) {
        showRow(slot, rows[slot]);
    }
}

int DynScroller::rowOf(const DisplayObject& object) const {
    const auto holder = std::ranges::find_if(itens, [&](const Clip* item) { return item->contains(object); });
    return holder == itens.end() ? -1 : rows[holder - itens.begin()];
}

void DynScroller::update() {
    if (canScroll) {
        recycle();
        placeIndicator();
    }
    sampler.sample(fingerY);
}

void DynScroller::recycle() {
    // With height and spacing 100 and no gapTolerance, the top clip moves below once the
    // difference is under -150. At -160, currentY then drops by 100 and the difference becomes
    // -60, so the clip does not move back until the list returns past 0.
    const double yDifference = y - currentY;
    const int rowBelow = firstItemIDPointer + slotCount();
    if (yDifference < -(itemHeight + RECYCLE_MARGIN + gapTolerance) && rowBelow <= totalItens) {
        showRow(firstItemIndex, rowBelow);
        firstItemIndex = (firstItemIndex + 1) % slotCount();
        ++firstItemIDPointer;
        currentY -= itemSpacing;
    } else if (yDifference > -gapTolerance && firstItemIDPointer > 0) {
        // Adding slotCount first keeps the index from going negative: with six clips, 0 wraps to
        // 5.
        firstItemIndex = (firstItemIndex + slotCount() - 1) % slotCount();
        showRow(firstItemIndex, --firstItemIDPointer);
        currentY += itemSpacing;
    }
}

void DynScroller::showRow(int slot, int row) {
    Clip& item = *itens[slot];
    rows[slot] = row;
    item.y = firstRowY + row * itemSpacing;
    item.visible = row <= totalItens;
    if (item.visible) {
        fillRow(item, row);
    }
}

void DynScroller::placeIndicator() {
    // As a child the indicator moves with the list, so the scrolled distance is added back before
    // its share of the view. With a view of 600, a total of 2000 and 700 scrolled, y is 700 + 300
    // = 1000. Equal heights would divide by zero.
    if (indicator && totalHeight() != viewHeight) {
        const double scrolled = initialY - y;
        indicator->y = scrolled + viewHeight * scrolled / (totalHeight() - viewHeight);
    }
}

void DynScroller::onPress(const Event& event) {
    // A list that cannot scroll may be sliding to a place its screen chose, which a press must not cut short.
    if (canScroll) {
        Tween::killTweensOf(*this);
    }
    isDragging = canScroll;
    pressY = fingerY = event.position.y;
    sampler.restart(fingerY);
    // With a total of 2000, a visible height of 1000 and no threshold, the range is 2000 - 700 =
    // 1300. A list that fits gets 0.
    yOverlap =
        std::max(0.0, totalHeight() - (Screen::visibleArea().height - HEADER_HEIGHT - customThreshold));

    auto* button = dynamic_cast<Clip*>(event.target);
    if (button && !selectedObj && button->parent() && button->parent()->parent() == this &&
        StringUtils::contains(button->name, selectableObjectNamePattern)) {
        selectedObj = button;
        button->scaleX -= PRESS_SHRINK;
        button->scaleY -= PRESS_SHRINK;
    }
}

void DynScroller::onMove(const Event& event) {
    const double distance = event.position.y - std::exchange(fingerY, event.position.y);
    if (canScroll && isDragging) {
        // A step that would finish past either end counts half, so a pull of 40 points moves the
        // list 20.
        const bool isPastAnEnd = y + distance > initialY || y + distance < initialY - yOverlap;
        y += isPastAnEnd ? distance / 2 : distance;
        // The button moves along under the finger, and would be tapped at the end of the drag.
        if (std::abs(fingerY - pressY) > TAP_TOLERANCE) {
            releaseButton(event);
        }
    }
}

void DynScroller::onRelease(const Event& event) {
    if (std::exchange(isDragging, false) && canScroll) {
        Tween::killTweensOf(*this);
        Tween::throwProperty(*this, Property::Y,
                             {.velocity = sampler.speedAt(event.position.y),
                              .min = initialY - yOverlap,
                              .max = static_cast<double>(initialY),
                              .maxDuration = MAX_THROW_SECONDS,
                              .ease = Ease::StrongOut});
    }
    releaseButton(event);
}

void DynScroller::releaseButton(const Event& event) {
    // Cleared before the callback, so a second release finds nothing, while the Ref holds the
    // button until the callback returns. A MOUSE_OUT or a long drag restores the size without
    // selecting.
    if (const Ref<Clip> button = std::exchange(selectedObj, {})) {
        button->scaleX += PRESS_SHRINK;
        button->scaleY += PRESS_SHRINK;
        if (event.type == Event::MOUSE_UP) {
            selectButton(*button);
        }
    }
}

} // namespace zorvane
