/*
 * Finds the named objects that show on the stage and works out where each can be seen. The stage's
 * objects are gathered first and the overlay's after them, which makes the lists run back to front
 * until sightingsOf turns its own round. From each object a walk up through its parents joins
 * their names into a path and narrows the opening by their masks. The middle is then taken from
 * the part of the bounds inside that opening.
 */
#include "drive/sightings.hpp"

#include "runtime/stage.hpp"

namespace zorvane {

namespace {

std::vector<DisplayObject*> visibleObjects() {
    std::vector<DisplayObject*> objects = visibleOfType<DisplayObject>(stage());
    const std::vector<DisplayObject*> above = visibleOfType<DisplayObject>(stage().overlay());
    objects.insert(objects.end(), above.begin(), above.end());
    return objects;
}

Sighting sight(DisplayObject& object) {
    Sighting sighting{&object, "", stage().view()};
    for (const DisplayObject* link = &object; link; link = link->parent()) {
        if (!link->name.empty()) {
            sighting.path = sighting.path.empty() ? link->name : link->name + '.' + sighting.path;
        }
        if (link->mask) {
            // A mask is in its object's own coordinates, so it is brought to the stage's before
            // the two are intersected.
            sighting.opening = sighting.opening.intersection(link->stageTransform().apply(*link->mask));
        }
    }
    return sighting;
}

bool endsInNames(std::string_view path, std::string_view ending) {
    // Whole names only: "infoBtn" ends "topBar.infoBtn", but "Btn" does not, as no dot stands
    // before it.
    return path.ends_with(ending) &&
           (path.size() == ending.size() || path[path.size() - ending.size() - 1] == '.');
}

} // namespace

std::optional<Point> Sighting::middle() const {
    const Rect shown = object->stageBounds().intersection(opening);
    return shown.isEmpty() ? std::nullopt : std::optional(shown.center());
}

std::vector<Sighting> sightings() {
    std::vector<Sighting> found;
    for (DisplayObject* object : visibleObjects()) {
        if (!object->name.empty()) {
            found.push_back(sight(*object));
        }
    }
    return found;
}

std::vector<Sighting> sightingsOf(std::string_view path) {
    std::vector<Sighting> found;
    for (DisplayObject* object : visibleObjects()) {
        // The object's own name is compared first, which spares most objects the walk up through
        // their parents.
        if (!object->name.empty() && endsInNames(path, object->name)) {
            if (Sighting sighting = sight(*object); endsInNames(sighting.path, path)) {
                found.push_back(std::move(sighting));
            }
        }
    }
    std::ranges::reverse(found);
    return found;
}

} // namespace zorvane
