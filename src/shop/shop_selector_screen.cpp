/*
 * Builds the menu of categories, fades it in row by row and stores the chosen index in
 * selectedCategory before it notifies DID_SELECT. Menu entries count from 1, category indexes from
 * 0. Locks are judged once, in buildScreen, and kept as the visibility of each button's shadow,
 * which onConfirmed reads back. The offer is checked apart from this, when the fetched date
 * arrives.
 */
#include "shop/shop_selector_screen.hpp"

#include "app/main.hpp"
#include "shell/pop_up_window.hpp"
#include "shell/top_bar.hpp"
#include "shop/timed_offer.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/date_getter.hpp"

namespace zorvane {
namespace {

constexpr int BUTTONS_PER_ROW = 3;
constexpr double ROW_FADE_SECONDS = 0.1;

// Of a button's `bg`.
constexpr int NORMAL_FRAME = 1;
constexpr int PRESSED_FRAME = 2;

bool isLocked(int category) {
    switch (category) {
    case CHALLENGES:
        return !Main::shopManager->hasUnlockedAll(CHARACTERS);
    case THEMES:
        return !SharedInterface::hasThemes;
    case MASKS:
        return !SharedInterface::hasMasks;
    default:
        return false;
    }
}

// No method: the offer is renewed even when the date arrives after the screen has gone.
void checkOffer() {
    // Renewed before targetOffer is read, so the badge is judged by the new offer.
    if (TimedOffer::getSecondsLeft() == 0) {
        TimedOffer::renew();
    }
    const std::string& offer = SharedInterface::targetOffer;
    // The player may have left by the time the date arrives, so the badge needs this screen to be
    // the selected one. The tests for no offer come before findProduct, which needs a real label.
    if (Main::mainObject->getSelectedScreenID() == Main::SHOP_SELECTOR_SCREEN && !offer.empty() &&
        offer != NO_OFFER && !Main::shopManager->findProduct(offer).hasAcquired) {
        Main::mainObject->topBar->setInfoBadge("!");
    }
}

} // namespace

ShopSelectorScreen::ShopSelectorScreen()
    : MenuScreen("shop/ShopSelectorScreen", "ctxShopSelection", "categoriesContainer", "category") {}

void ShopSelectorScreen::buildScreen() {
    for (int category = 0; category < TOTAL_CATEGORIES; ++category) {
        const int number = category + 1;
        Clip& button = entry(number);
        button.gotoAndStop(number);
        button.mouseChildren = false;
        button.alpha = 0;
        button.child("shadow").visible = isLocked(category);
        button.text("label").setText(Main::shopManager->categories[category].label);
        button.text("label").setTextColor(Main::getUITextColor(true));

        // Only the last button of a full row moves the sequence on, so each row starts the next
        // one once. Categories 0 to 2 fade in step 1, and number 3 starts step 2. With fourteen
        // categories, the last row holds numbers 13 and 14 and has nothing to start.
        const Callback<> next = number % BUTTONS_PER_ROW == 0 ? initialSequence->next() : nullptr;
        initialSequence->addStep(category / BUTTONS_PER_ROW + 1, button, ROW_FADE_SECONDS,
                                 {.alpha = 1, .ease = Ease::Linear, .onComplete = next});
    }
    activateList();
    DateGetter::fetch(checkOffer);
    initialSequence->play();
    ScreenTemplate::buildScreen();
}

void ShopSelectorScreen::onPressChanged(Clip& button, bool isDown) {
    button.child("bg").gotoAndStop(isDown ? PRESSED_FRAME : NORMAL_FRAME);
}

void ShopSelectorScreen::onConfirmed(Clip& button, int number) {
    // The shadow doubles as the lock, so hiding it for looks would also open the category.
    if (button.child("shadow").visible) {
        Main::mainObject->showCustomAlert(PopUpWindow::LOCKED_TITLE, "You haven't unlocked this option yet!");
        return;
    }
    selectedCategory = number - 1;
    notify(AppDelegateEvent::DID_SELECT);
}

void ShopSelectorScreen::destroyScreen() {
    deactivateList();
    finishLeaving();
}

} // namespace zorvane
