// A long list shown with a handful of row clips ("item0", "item1", ...): the one that scrolls out at one end
// comes back at the other with the next row's data.
#pragma once

#include "runtime/clip.hpp"
#include "toolkit/speed_sampler.hpp"
#include "toolkit/view.hpp"

namespace zorvane {

class DynScroller : public Clip {
public:
    static constexpr DynEvent::Context context = View::context;

    using Fill = Callback<Clip&, int>; // a row clip and its row, which always exists
    using Select = Callback<Clip&>;    // the button that was tapped

    explicit DynScroller(const Symbol& symbol);

    // Takes the list's current y as its start and fills the first rows. Clips beyond the last row are hidden.
    void init(int lastRow, int visibleHeight, Fill fill, Select select);
    void activate();
    void deactivate();
    // Right after `init`: jumps to a saved position.
    void setCustomInitialY(int savedY);
    // Fills every clip again, after the data has changed.
    void refreshRows();
    // The row shown by the clip that is, or holds, the object; -1 for a stranger.
    int rowOf(const DisplayObject& object) const;
    int totalHeight() const { return (totalItens + 1) * itemSpacing; }

    std::vector<Clip*> itens;
    Clip* indicator = nullptr; // a child that slides from y 0 down the visible height
    int gapTolerance = 0;      // how much further a clip scrolls out before it is reused
    std::string selectableObjectNamePattern = "button"; // in the names of the row clips' buttons
    bool canScroll = true;
    int customThreshold = 0; // taken off the visible height
    int viewHeight = 0;
    int initialY = 0;

private:
    void onPress(const Event& event);
    void onMove(const Event& event);
    void onRelease(const Event& event);
    void releaseButton(const Event& event);
    void update();
    void recycle();
    void showRow(int slot, int row);
    void placeIndicator();
    int slotCount() const { return static_cast<int>(itens.size()); }

    Fill fillRow;
    Select selectButton;
    Ref<Clip> selectedObj;
    std::vector<int> rows; // shown by each of `itens`
    double firstRowY = 0;
    int itemHeight = 0;
    int itemSpacing = 0;
    int totalItens = -1;        // the last row
    int firstItemIndex = 0;     // the topmost clip
    int firstItemIDPointer = 0; // its row
    double currentY = 0;        // the list's y that recycling measures from
    bool isDragging = false;
    double fingerY = 0;
    double pressY = 0;
    double yOverlap = 0; // how far it can scroll
    SpeedSampler sampler;
};

} // namespace zorvane
