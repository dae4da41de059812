/*
 * Shows the star list for as long as the screen is up, and stops it before the screen goes.
 */
#include "rewards/star_screen.hpp"

#include "app/main.hpp"

namespace zorvane {

StarScreen::StarScreen()
    : ScreenTemplate("rewards/StarScreen", "ctxStarScreen"), menu(child<StarDynScroller>("menu")) {}

void StarScreen::buildScreen() {
    // Set first, as displayAwards() fills the list from here.
    menu.y = Main::mainObject->getScrollableContentYPosition();
    menu.displayAwards();
    ScreenTemplate::buildScreen();
}

void StarScreen::destroyScreen() {
    menu.deactivate();
    ScreenTemplate::destroyScreen();
}

} // namespace zorvane
