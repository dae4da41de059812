/*
 * Converts between the strip's x and page numbers, and moves the strip by finger or by tween. A
 * swipe runs through grab(), drag() and release(); the last picks the page and starts the snap.
 * The current page changes at once, while the strip's x still has to catch up, so isSettled()
 * looks at the strip and not at the page.
 */
#include "tournaments/pager.hpp"

#include "runtime/tween.hpp"
#include "toolkit/display_settings.hpp"

#include <algorithm>
#include <cmath>

namespace zorvane {
namespace {

constexpr double FIRST_PAGE_X = 384;
constexpr double DOT_SPACING = 40;    // points
constexpr double TURNING_DRAG = 0.15; // pages
constexpr double SETTLED_WITHIN = 0.05;
constexpr double SNAP_SECONDS = 0.2;

enum DotFrame { OTHER_PAGE = 1, CURRENT_PAGE };

// Later pages lie further left: page 1 is at 384 and page 3 at 384 - 1600 = -1216.
double xOfPage(int page) {
    return FIRST_PAGE_X - (page - 1) * Pager::BOARD_SPACING;
}

} // namespace

Pager::Pager(const Clip& screen, int totalPages)
    : totalPages(totalPages), strip(screen.child("container")), leftArrow(screen.child("leftArrow")),
      rightArrow(screen.child("rightArrow")), dots(screen.child("indicatorContainer")) {
    for (int dot = 0; dot < totalPages; ++dot) {
        Clip& indicator = dots.add<Clip>("tournaments/Indicator");
        // Centres the row on 0: three dots stand at -40, 0 and 40.
        indicator.x = (dot - (totalPages - 1) / 2.0) * DOT_SPACING;
        indicators.emplace_back(&indicator);
    }
    for (Clip* part : {&strip, &leftArrow, &rightArrow, &dots}) {
        DisplaySettings::disableMouseInteraction(*part);
    }
    leftArrow.visible = rightArrow.visible = false;
    jumpTo(1);
}

// The inverse of xOfPage(), with fractions: an x of -16 gives 1.5.
double Pager::position() const {
    return 1 - (strip.x - FIRST_PAGE_X) / BOARD_SPACING;
}

int Pager::nearestPage() const {
    return std::clamp(static_cast<int>(std::lround(position())), 1, totalPages);
}

double Pager::distanceFromPage() const {
    return std::min(std::abs(position() - nearestPage()), 0.5);
}

bool Pager::isSettled() const {
    return distanceFromPage() < SETTLED_WITHIN && !isDragged();
}

void Pager::jumpTo(int page) {
    setPage(page);
    strip.x = xOfPage(currentPage);
}

void Pager::setPage(int page) {
    currentPage = std::clamp(page, 1, totalPages);
    for (int each = 1; each <= totalPages; ++each) {
        indicators[each - 1]->gotoAndStop(each == currentPage ? CURRENT_PAGE : OTHER_PAGE);
    }
}

void Pager::updateArrows() {
    leftArrow.visible = isSettled() && currentPage > 1;
    rightArrow.visible = isSettled() && currentPage < totalPages;
}

void Pager::grab(double fingerX) {
    // A snap still under way would pull the strip from the finger.
    Tween::killTweensOf(strip);
    grabOffset = fingerX - strip.x;
}

void Pager::drag(double fingerX) {
    if (grabOffset) {
        const double wanted = fingerX - *grabOffset;
        const double allowed = std::clamp(wanted, xOfPage(totalPages), xOfPage(1));
        // Beyond either end the strip follows half as far: on page 1 a wanted x of 484 becomes
        // 434.
        strip.x = allowed + (wanted - allowed) / 2;
    }
}

double Pager::release() {
    grabOffset.reset();
    const double dragged = position() - currentPage;
    // A drag past the half-way point goes to the nearest page, even several pages on. A shorter
    // one still turns one page from 0.15 of a page, or 120 points: a position of 1.2 goes from
    // page 1 to 2. At the ends setPage() clamps the step away.
    if (nearestPage() != currentPage) {
        setPage(nearestPage());
    } else if (std::abs(dragged) >= TURNING_DRAG) {
        setPage(currentPage + (dragged > 0 ? 1 : -1));
    }
    Tween::to(strip, SNAP_SECONDS, {.x = xOfPage(currentPage), .ease = Ease::SineOut});
    return std::abs(strip.x - xOfPage(currentPage));
}

} // namespace zorvane
