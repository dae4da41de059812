/*
 * Shows a wrapped gift, pays it when opened and then offers a button to leave. One string,
 * `contents`, decides everything: with the coin mark in it, it is an amount, and otherwise a
 * product's label. setWindow() must fill it before the gift can be opened, for openGift() pays
 * whatever it holds. The window closes through the OK button, which appears once the prize has
 * risen.
 */
#include "rewards/special_gift_window.hpp"

#include "app/main.hpp"
#include "platform/random.hpp"
#include "rewards/random_product.hpp"
#include "runtime/tween.hpp"
#include "shop/product_icon.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/display_settings.hpp"
#include "toolkit/string_utils.hpp"

#include <algorithm>

namespace zorvane {
namespace {

enum ObjectFrame { COINS = 2, ITEM };
constexpr int OK_BUTTON_FRAME = 2;

constexpr double LIFT = 50;
constexpr double PRIZE_RISE = 20;
constexpr double FADE_SECONDS = 0.3;

constexpr int MIN_COINS = 1000;
constexpr int COIN_STEP = 10;
constexpr int MAX_COIN_STEPS = 200;

struct Sparkle {
    std::string_view name;
    Point distance;
    double seconds;
};

constexpr Sparkle SPARKLES[] = {
    {"star1", {-300, -300}, 2}, {"star2", {300, -300}, 1.5}, {"star3", {0, 200}, 1}};

std::string drawContents() {
    const std::string product = Random::next() > 0.5 ? drawRandomProduct() : "";
    if (!product.empty()) {
        return product;
    }
    return std::to_string(MIN_COINS + std::lround(Random::next() * MAX_COIN_STEPS) * COIN_STEP) + " " +
           COIN_GIFT_MARK;
}

// Drops whatever is not a digit, which leaves the number at the end, where getNumericSuffix()
// looks: "1500 COINS!" becomes "1500".
int numberIn(std::string text) {
    std::erase_if(text, [](char character) { return character < '0' || character > '9'; });
    return StringUtils::getNumericSuffix(text);
}

} // namespace

SpecialGiftWindow::SpecialGiftWindow() : ModalWindow("rewards/SpecialGiftWindow", LIFT) {
    Main::playSound(SND_BRIGHT);
    addEventListener(Event::CLICK, {this, &SpecialGiftWindow::onClick});
}

void SpecialGiftWindow::setWindow(std::string_view message) {
    contents = message.empty() ? drawContents() : message;
    themeTitle(window.text("title"));
    themeMessage(msg);
    msg.setText(contents);
    // The text already tells what is inside, so it stays transparent until openGift().
    msg.alpha = 0;
    DisplaySettings::disableMouseInteraction(window.child("gift"));
    enter();
}

void SpecialGiftWindow::enter() {
    window.setScale(0);
    Tween::to(window, 0.5, {.scale = 1, .ease = Ease::BounceOut});
    for (const auto& [starName, distance, seconds] : SPARKLES) {
        Clip& star = window.child(starName);
        DisplaySettings::disableMouseInteraction(star);
        Tween::to(star, seconds, {.x = by(distance.x), .y = by(distance.y), .scale = 5, .alpha = 0});
    }
}

void SpecialGiftWindow::onClick(const Event& click) {
    if (click.target->name == "btnOpen") {
        Main::playSound(SND_HIT);
        openGift();
    } else if (click.target->name == "okBtn") {
        Main::playSound(SND_HIT);
        removeFromParent();
    }
}

void SpecialGiftWindow::openGift() {
    // Keeps a second click from paying the gift again while the button fades.
    DisplaySettings::disableMouseInteraction(btn);
    Tween::to(btn, 0.5, {.alpha = 0});

    // First, because paying and counting may bring a newer gift, which would be deleted in its place.
    Main::mainObject->deleteNotification(NOTIFICATION_GIFT);
    Main::mainObject->getAward(ACH_SPECIAL_GIFT);
    SharedInterface::incrementSpecialGifts();
    payContents();

    Main::playSound(SND_BURST);
    Clip& boom = window.child("gift.boom");
    boom.visible = true;
    boom.gotoAndPlay(1);
    object.alpha = 0;
    Tween::to(object, FADE_SECONDS,
              {.y = by(-PRIZE_RISE), .alpha = 1, .onComplete = {this, &SpecialGiftWindow::showOkButton}});
    Tween::to(msg, FADE_SECONDS, {.alpha = 1});
}

void SpecialGiftWindow::payContents() {
    if (StringUtils::contains(contents, COIN_GIFT_MARK)) {
        object.gotoAndStop(COINS);
        Main::mainObject->getCoins(numberIn(contents));
        Main::playSound(SND_CASH);
    } else {
        object.gotoAndStop(ITEM);
        object.child<ProductIcon>("icon").show(contents);
        Main::shopManager->getProductForFree(contents);
        Main::playSound(SND_FANFARRER);
        // Replaces the bare label; a coin gift keeps the text that setWindow() put there.
        msg.setText("New Item: " + contents);
    }
}

// Runs when the prize has finished rising. It gives `btn` back the clicks that openGift() took
// away.
void SpecialGiftWindow::showOkButton() {
    btn.gotoAndStop(OK_BUTTON_FRAME);
    Tween::to(btn, FADE_SECONDS, {.alpha = 1});
    DisplaySettings::enableMouseInteraction(btn);
}

} // namespace zorvane
