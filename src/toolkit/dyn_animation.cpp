/*
 * Changes the display tree below a given container, or searches its direct children by name, and
 * keeps no state between calls.
 */
#include "toolkit/dyn_animation.hpp"

#include "runtime/clip.hpp"
#include "toolkit/display_settings.hpp"

namespace zorvane::DynAnimation {

void stopAllAnimations(DisplayObject& container) {
    for (const auto& child : container.children()) {
        if (auto* clip = dynamic_cast<Clip*>(child.get())) {
            clip->stop();
            stopAllAnimations(*clip);
        }
    }
}

void deleteAllAnimations(DisplayObject& container) {
    container.removeChildren();
}

bool hasChildCalled(const DisplayObject& container, std::string_view name) {
    return std::ranges::any_of(container.children(), [&](const auto& child) { return child->name == name; });
}

// Every descendant gets its own flags cleared, so enabling an ancestor again does not bring back
// the ones below it.
void disableAllChildren(DisplayObject& container) {
    for (const auto& child : container.children()) {
        DisplaySettings::disableMouseInteraction(*child);
        disableAllChildren(*child);
    }
}

} // namespace zorvane::DynAnimation
