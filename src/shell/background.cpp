/*
 * Picks the backdrop's frame from the shop's selected theme, when built and on each update.
 */
#include "shell/background.hpp"

#include "state/shop_manager.hpp"
#include "toolkit/display_settings.hpp"

namespace zorvane {
namespace {

const ClipClass<Background> clipClass("Background");

} // namespace

Background::Background(const Symbol& symbol) : Clip(symbol) {
    DisplaySettings::disableMouseInteraction(*this);
    update();
}

void Background::update() {
    const std::vector<Category>& categories = ShopManager::getInstance().categories;
    // Indexes count from 0 and frames from 1, so index 2 shows frame 3.
    gotoAndStop(std::ssize(categories) > THEMES ? categories[THEMES].getSelectedIndex() + 1 : 1);
}

} // namespace zorvane
