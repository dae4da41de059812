// A scrolling menu that tells one handler what happens to its entries.
#pragma once

#include "toolkit/scroll_view.hpp"

namespace zorvane {

class Scroller : public ScrollView {
public:
    // A tap gives ON_SELECTED, ON_UNSELECTED and ON_CONFIRMED; a drag gives only the first two.
    enum Code { ON_SELECTED = 4, ON_CONFIRMED, ON_UNSELECTED };

    explicit Scroller(const Symbol& symbol);

    // Starts scrolling (up and down, for all its name) between two heights of the parent.
    void activateHorizontalScroll(double top, double bottom, std::string_view pattern = "btn");
    // The children whose names contain the pattern become entries.
    void addSelectableListener(std::string_view pattern, Callback<Code> handler);

    Clip* selectedObj = nullptr; // the entry concerned, during a call of the handler

private:
    void onChildSelected(DisplayObject& entry) override;
    void onChildUnselected(DisplayObject& entry) override;
    void onObjectSelected(DisplayObject& entry) override;
    void report(DisplayObject& entry, Code code);

    Callback<Code> selectableHandler;
};

} // namespace zorvane
