// A strip of boards that is swiped a page at a time, with the arrows and dots that go with it.
#pragma once

#include "runtime/clip.hpp"

namespace zorvane {

class Pager {
public:
    static constexpr double BOARD_SPACING = 800; // points

    // Takes the screen's `container`, `leftArrow`, `rightArrow` and `indicatorContainer`.
    Pager(const Clip& screen, int totalPages);

    // Pages count from 1.
    int page() const { return currentPage; }
    int nearestPage() const;
    // In pages: 0 on a page, and 0.5 half-way between two or that far beyond the ends.
    double distanceFromPage() const;
    bool isSettled() const;
    bool isDragged() const { return grabOffset.has_value(); }

    void jumpTo(int page);
    // An arrow shows while the strip rests and there is a page on its side.
    void updateArrows();

    void grab(double fingerX);
    void drag(double fingerX);
    // Sends the strip to a page, and answers how many points away that is.
    double release();

    const int totalPages;
    Clip& strip;
    Clip& leftArrow;
    Clip& rightArrow;
    Clip& dots;

private:
    double position() const;
    void setPage(int page);

    int currentPage = 1;
    std::optional<double> grabOffset; // from the strip to the finger that drags it
    std::vector<Ref<Clip>> indicators;
};

} // namespace zorvane
