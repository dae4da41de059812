/*
 * Pages through the chests and opens those that are ready. showPage() gives the same nine slots
 * other chest numbers, so a slot stands for a chest only until the page turns. A tap on a ready
 * chest blocks the window until the chest reports back to onChestOpened(), which refreshes the
 * page.
 */
#include "rewards/surprise_window.hpp"

#include "app/main.hpp"
#include "rewards/chest_slot.hpp"
#include "shell/top_bar.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/display_settings.hpp"

namespace zorvane {
namespace {

constexpr int CHESTS_PER_PAGE = 9;
// Counted from 0, and right only if the chests fill whole pages: 27 of them would give 2.
constexpr int LAST_PAGE = TOTAL_CHESTS / CHESTS_PER_PAGE - 1;

} // namespace

SurpriseWindow::SurpriseWindow() : ModalWindow("rewards/SurpriseWindow") {
    themeTitle(window.text("title"));
    showPage(0);
    Main::playSound(SND_WHIP_IN);
    addEventListener(Event::CLICK, {this, &SurpriseWindow::onClick});
}

void SurpriseWindow::showPage(int page) {
    currentPage = page;
    window.child("leftBtn").visible = page > 0;
    window.child("rightBtn").visible = page < LAST_PAGE;
    for (int index = 0; index < CHESTS_PER_PAGE; ++index) {
        // Chests are numbered from 0 across the pages, so the first slot of page 1 shows chest 9.
        slot(index).show(page * CHESTS_PER_PAGE + index);
    }
}

void SurpriseWindow::onClick(const Event& click) {
    const std::string& button = click.target->name;
    if (button == "okBtn") {
        close();
    } else if (button == "leftBtn" || button == "rightBtn") {
        Main::playSound(SND_HIT);
        // Needs no range check, because showPage() hides the arrow that would lead past either
        // end.
        showPage(currentPage + (button == "leftBtn" ? -1 : 1));
    } else if (auto* tapped = dynamic_cast<ChestSlot*>(click.target)) {
        onChestTapped(*tapped);
    }
}

void SurpriseWindow::onChestTapped(ChestSlot& tapped) {
    if (tapped.state() == ChestSlot::LOCKED) {
        tapped.refuse();
    } else if (tapped.state() == ChestSlot::READY) {
        // Also keeps the page from turning while the slot is busy with its chest.
        DisplaySettings::disableMouseInteraction(window); // the backdrop still takes every press
        tapped.open({this, &SurpriseWindow::onChestOpened});
    }
}

void SurpriseWindow::onChestOpened() {
    DisplaySettings::enableMouseInteraction(window);
    Main::mainObject->updateNumbah();
    if (SharedInterface::getAmountOfUnlockedSurprises() == TOTAL_CHESTS) {
        Main::mainObject->getAward(ACH_ALL_SURPRISES);
    }
    // All of them, because the stars that came with this chest may have unlocked the next.
    for (int index = 0; index < CHESTS_PER_PAGE; ++index) {
        slot(index).updateButton();
    }
}

void SurpriseWindow::close() {
    Main::playSound(SND_HIT);
    removeFromParent();
    Main::mainObject->topBar->updateSpecialBtnVisibility();
    Main::mainObject->redressTitleCharacter();
}

// The art counts its slots from 1: index 0 is "prize1".
ChestSlot& SurpriseWindow::slot(int index) const {
    return window.child<ChestSlot>("prize" + std::to_string(index + 1));
}

} // namespace zorvane
