/*
 * Turns mouse events on a clip into selecting, dropping and confirming one of its children. A
 * press on a selectable child stores it and reports it; the pointer leaving it or a release over
 * it ends the selection, and the release also confirms it. Events arrive between activate() and
 * deactivate().
 */
#include "toolkit/view.hpp"

#include <cctype>

namespace zorvane {

void View::activate() {
    DynEvent::addEventListener(*this, Event::MOUSE_DOWN, {this, &View::onViewSelected}, context);
    DynEvent::addEventListener(*this, Event::MOUSE_OUT, {this, &View::onViewReleased}, context);
    DynEvent::addEventListener(*this, Event::MOUSE_UP, {this, &View::onViewReleased}, context);
}

// Each removal repeats the event, method and context of its partner in activate().
void View::deactivate() {
    DynEvent::removeEventListener(*this, Event::MOUSE_DOWN, {this, &View::onViewSelected}, context);
    DynEvent::removeEventListener(*this, Event::MOUSE_OUT, {this, &View::onViewReleased}, context);
    DynEvent::removeEventListener(*this, Event::MOUSE_UP, {this, &View::onViewReleased}, context);
}

bool View::isSelectable(const DisplayObject& object) const {
    return std::ranges::any_of(selectableChildren, [&](const auto& entry) { return entry == &object; });
}

void View::changeChildStatus(DisplayObject& entry, bool selectable) {
    if (entry.parent() != this) {
        return;
    }
    // Removing first keeps the list free of duplicates when a child is made selectable twice.
    std::erase(selectableChildren, Ref(&entry));
    if (selectable) {
        selectableChildren.emplace_back(&entry);
        // Presses on its inner parts now name the entry itself as target, which isSelectable()
        // needs because it compares addresses.
        entry.mouseChildren = false;
    }
}

void View::changeChildrenStatus(std::string_view pattern, bool selectable) {
    for (DisplayObject* entry : getChildrenByNamePattern(pattern)) {
        changeChildStatus(*entry, selectable);
    }
}

std::vector<DisplayObject*> View::getChildrenByNamePattern(std::string_view pattern) const {
    const auto sameLetter = [](unsigned char a, unsigned char b) {
        return std::tolower(a) == std::tolower(b);
    };
    std::vector<DisplayObject*> matches;
    for (const auto& entry : children()) {
        // An empty pattern yields an empty range too, and so matches no child.
        if (!std::ranges::search(entry->name, pattern, sameLetter).empty()) {
            matches.push_back(entry.get());
        }
    }
    return matches;
}

void View::onViewSelected(const Event& event) {
    // While one child is held, a press on another is ignored.
    if (!selectedChild && isSelectable(*event.target)) {
        selectedChild = event.target;
        onChildSelected(*event.target);
    }
}

void View::onViewReleased(const Event& event) {
    if (selectedChild == event.target) {
        // The selection is cleared before the confirmation, so onObjectSelected() runs with
        // nothing selected.
        unselectChild();
        if (event.type == Event::MOUSE_UP) {
            onObjectSelected(*event.target);
        }
    }
}

void View::unselectChild() {
    if (const Ref<DisplayObject> entry = std::exchange(selectedChild, {})) {
        onChildUnselected(*entry);
    }
}

} // namespace zorvane
