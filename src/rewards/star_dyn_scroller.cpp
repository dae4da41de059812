/*
 * Lists the awards in groups by state and lets the player claim those that are won.
 * getAwardsTemp() copies them from SharedInterface in the order that `config` picks, and the rows
 * are drawn from this copy by index. A claim therefore changes the copy for the list and goes to
 * Main by title for the real award.
 */
#include "rewards/star_dyn_scroller.hpp"

#include "app/main.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/string_utils.hpp"

namespace zorvane {
namespace {

constexpr int GAP_TOLERANCE = 200;   // points
constexpr int RESERVED_HEIGHT = 380; // of the screen, for the top bar and the indicator's own length
constexpr double LOCKED_ALPHA = 0.7;

// Also the frames of a row's button.
enum State { LOCKED = 1, TO_CLAIM, CLAIMED };

// Each line names the groups from top to bottom; `config` is the index of the line.
constexpr State ORDERS[][3] = {
    {TO_CLAIM, CLAIMED, LOCKED}, {CLAIMED, TO_CLAIM, LOCKED}, {LOCKED, TO_CLAIM, CLAIMED}};

// Of a row and its star.
constexpr int NOT_WON_FRAME = 1;
constexpr int WON_FRAME = 2;

const ClipClass<StarDynScroller> clipClass("StarDynScroller");

State stateOf(const Award& award) {
    if (!award.unlocked) {
        return LOCKED;
    }
    return award.claimed ? CLAIMED : TO_CLAIM;
}

} // namespace

StarDynScroller::StarDynScroller(const Symbol& symbol) : DynScroller(symbol) {
    gapTolerance = GAP_TOLERANCE;
    indicator = &child("indicatorBar");
}

void StarDynScroller::displayAwards() {
    getAwardsTemp();
    init(static_cast<int>(awardsTemp.size()) - 1,
         static_cast<int>(Screen::visibleArea().height) - RESERVED_HEIGHT,
         {this, &StarDynScroller::setItemAs}, {this, &StarDynScroller::claim});
    activate();
}

void StarDynScroller::getAwardsTemp() {
    // Lets a caller step through the orders by just adding one: 3 becomes 0 again.
    if (config >= std::ssize(ORDERS)) {
        config = 0;
    }
    awardsTemp.clear();
    for (const State group : ORDERS[config]) {
        std::ranges::copy_if(SharedInterface::awards, std::back_inserter(awardsTemp),
                             [group](const Award& award) { return stateOf(award) == group; });
    }
    // With nothing left to claim, the notice about stars has no purpose.
    if (std::ranges::count(awardsTemp, TO_CLAIM, stateOf) == 0) {
        Main::mainObject->deleteNotification(NOTIFICATION_STAR);
    }
}

void StarDynScroller::setItemAs(Clip& row, int index) {
    const Award& award = awardsTemp.at(index);
    const bool isSecret = !award.unlocked && StringUtils::contains(award.title, "Secret");
    const int frame = award.unlocked ? WON_FRAME : NOT_WON_FRAME;
    row.gotoAndStop(frame);
    row.alpha = award.unlocked ? 1 : LOCKED_ALPHA;
    row.child("star").gotoAndStop(frame);
    row.child("button").gotoAndStop(stateOf(award));
    row.child("button").mouseChildren = false;
    row.text("title").setText(award.title);
    row.text("title").setTextColor(Main::getUITextColor(true));
    row.text("description").setText(isSecret ? "???" : award.description);

    // The last row is filled in when the list has been scrolled to its end, which earns an award
    // of its own.
    if (&award == &awardsTemp.back()) {
        Main::mainObject->getAward(ACH_BOTTOM_LIST);
    }
}

void StarDynScroller::claim(Clip& button) {
    Award& award = awardsTemp.at(rowOf(button));
    // A second tap finds the copy CLAIMED and pays nothing.
    if (stateOf(award) == TO_CLAIM) {
        award.claimed = true;
        Main::mainObject->getAward(ACH_CLAIMED);
        Main::mainObject->claimAward(award.title);
        button.gotoAndStop(CLAIMED);
    }
}

} // namespace zorvane
