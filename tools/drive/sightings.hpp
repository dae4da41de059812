// What can be seen on the stage, and where.
#pragma once

#include "runtime/display_object.hpp"

namespace zorvane {

// Valid until the next event.
struct Sighting {
    DisplayObject* object;
    std::string path; // its own name after those of its named ancestors: "topBar.infoBtn"
    Rect opening;     // the part of the stage that the screen and the masks around it leave open

    // The middle of as much of it as shows; nothing when it is off the screen.
    std::optional<Point> middle() const;
};

// Every visible named object, back to front.
std::vector<Sighting> sightings();
// Those whose path ends in the given names, topmost first.
std::vector<Sighting> sightingsOf(std::string_view path);

// The topmost of them that is a `T`, or null.
template <class T = DisplayObject>
T* findVisible(std::string_view path) {
    for (const Sighting& sighting : sightingsOf(path)) {
        if (T* found = dynamic_cast<T*>(sighting.object)) {
            return found;
        }
    }
    return nullptr;
}

// Every visible `T` within `root`, named or not, back to front.
template <class T>
std::vector<T*> visibleOfType(DisplayObject& root) {
    std::vector<T*> found;
    const auto search = [&](const auto& self, DisplayObject& object) -> void {
        if (T* match = dynamic_cast<T*>(&object)) {
            found.push_back(match);
        }
        for (const Ref<DisplayObject>& child : object.children()) {
            if (child->visible) {
                self(self, *child);
            }
        }
    };
    search(search, root);
    return found;
}

} // namespace zorvane
