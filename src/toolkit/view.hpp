// A clip whose children can be pressed: a press selects one, and a release over it confirms it.
#pragma once

#include "runtime/clip.hpp"
#include "toolkit/dyn_event.hpp"

namespace zorvane {

class View : public Clip {
public:
    // Shared by every menu and list.
    static constexpr DynEvent::Context context = "ctxScroller";

    virtual void activate();
    virtual void deactivate();

    bool isSelectable(const DisplayObject& object) const;
    // Only for a direct child.
    void changeChildStatus(DisplayObject& entry, bool selectable);
    void changeChildrenStatus(std::string_view pattern, bool selectable);
    // The direct children whose names contain the pattern, in any letter case.
    std::vector<DisplayObject*> getChildrenByNamePattern(std::string_view pattern) const;

protected:
    explicit View(const Symbol& symbol) : Clip(symbol) {}

    // Drops the selection, if there is one, without confirming it.
    void unselectChild();

private:
    virtual void onChildSelected(DisplayObject& entry) = 0;
    virtual void onChildUnselected(DisplayObject& entry) = 0;
    virtual void onObjectSelected(DisplayObject& entry) = 0;

    void onViewSelected(const Event& event);
    void onViewReleased(const Event& event);

    std::vector<Ref<DisplayObject>> selectableChildren;
    Ref<DisplayObject> selectedChild;
};

} // namespace zorvane
