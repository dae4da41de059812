// A view that is dragged up and down, resists past its ends and glides on when let go.
#pragma once

#include "toolkit/speed_sampler.hpp"
#include "toolkit/view.hpp"

namespace zorvane {

class ScrollView : public View {
public:
    // In the parent's coordinates. The view rests with its origin at `top` or above.
    void config(double top, double height);
    void activate() override;
    void deactivate() override;

protected:
    // Silences the menus and lists that came before.
    explicit ScrollView(const Symbol& symbol);

private:
    void startDrag(const Event& event);
    void drag(const Event& event);
    void endDrag();

    double viewTop = 0;
    double viewHeight = 0;
    double yOffset = 0;  // from the view to the finger
    double yOverlap = 0; // how far it can scroll
    bool isScrolling = false;
    SpeedSampler sampler;
};

} // namespace zorvane
