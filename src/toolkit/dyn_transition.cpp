/*
 * Runs a fade as a coloured shape that tweens its own alpha. A cover goes from fadeIn to fadeOut
 * to finish, each step started by the end of the tween before it. The list of covers is weak, so
 * it does not keep them alive, and both disposal and the check for a running fade work through it.
 */
#include "toolkit/dyn_transition.hpp"

#include "runtime/shape.hpp"
#include "runtime/tween.hpp"
#include "toolkit/screen.hpp"

namespace zorvane::DynTransition {

namespace {

class Cover;

std::vector<WeakRef<Cover>> covers;

class Cover : public Shape {
public:
    Cover(DisplayObject& host, double seconds, Callback<> onComplete, Color color)
        : Shape(Screen::visibleArea(), color), host(&host), halfTime(seconds / 2),
          onComplete(std::move(onComplete)) {
        std::erase_if(covers, [](const WeakRef<Cover>& cover) { return !cover; });
        covers.emplace_back(this);
    }

    void fadeIn(const Callback<>& onCovered) {
        alpha = 0;
        Tween::to(*this, halfTime, {.alpha = 1, .onComplete = {this, &Cover::fadeOut, onCovered}});
    }

    void fadeOut(const Callback<>& onCovered) {
        onCovered();
        // The call may have disposed this fade or destroyed the host. Both leave host empty, and
        // the cover must then not be put back.
        if (host) {
            host->addChild(this); // above whatever the call has added
            Tween::to(*this, halfTime, {.alpha = 0, .onComplete = {this, &Cover::finish}});
        }
    }

    void dispose() {
        host = nullptr;
        Tween::killTweensOf(*this);
        removeFromParent();
    }

private:
    void finish() {
        // Leaving the parent may drop the last reference, and the members are still needed below.
        const Ref<Cover> stillPerforming = this;
        removeFromParent();
        onComplete();
        std::erase(covers, WeakRef<Cover>(this));
    }

    WeakRef<DisplayObject> host;
    double halfTime; // seconds
    Callback<> onComplete;
};

} // namespace

void performFadingTransition(DisplayObject& parent, double seconds, Callback<> onCovered,
                             Callback<> onComplete, Color color) {
    parent.add<Cover>(parent, seconds, std::move(onComplete), color).fadeIn(onCovered);
}

void performFadingTransitionWithoutInitialTween(DisplayObject& parent, double seconds, Callback<> onComplete,
                                                Color color) {
    // Enters at the second half with an empty call, so alpha starts from the shape's initial
    // value.
    parent.add<Cover>(parent, seconds, std::move(onComplete), color).fadeOut({});
}

void disposeFadingTransition() {
    // The list is emptied before the loop, so nothing that a removal sets off can change what is
    // being walked over.
    for (const WeakRef<Cover>& cover : std::exchange(covers, {})) {
        if (cover) {
            cover->dispose();
        }
    }
}

bool isPerforming() {
    return std::ranges::any_of(covers, [](const WeakRef<Cover>& cover) { return static_cast<bool>(cover); });
}

} // namespace zorvane::DynTransition
