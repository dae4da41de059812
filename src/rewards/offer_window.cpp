/*
 * Runs the window of the timed offer, whose item and remaining videos are kept in SharedInterface
 * and not in the window. It stays on its loading frame until DateGetter answers; from then on a
 * timer calls updateDisplay() once a second, which renews a lapsed offer and picks the frame to
 * show. Paying, or watching the last video, ends in unlock(), which hands over the item and
 * redraws. The two offer buttons act on press and release instead of on click, because a pressed
 * one shrinks.
 */
#include "rewards/offer_window.hpp"

#include "app/main.hpp"
#include "runtime/tween.hpp"
#include "services/ads/ad_manager.hpp"
#include "shell/top_bar.hpp"
#include "shop/product_icon.hpp"
#include "shop/timed_offer.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/date_getter.hpp"
#include "toolkit/string_utils.hpp"

namespace zorvane {
namespace {

using SharedInterface::targetOffer;
using SharedInterface::videosLeft;

constexpr double LIFT = 100;
constexpr double BUTTON_SCALE = 1.3;
constexpr int FIRST_DISCOUNT = 2; // divides the price, and grows by one with each video

// One star's burst when an item is unlocked. `distance` counts from the icon, where the star
// starts, and `scale` is its size at the end.
struct StarFlight {
    std::string_view name;
    double delay;
    Point distance;
    double scale;
    double degrees;
};

constexpr StarFlight STAR_FLIGHTS[] = {{"star1", 0.1, {-200, -100}, 1.5, 720},
                                       {"star2", 0.2, {200, -100}, 1.6, 540},
                                       {"star3", 0.15, {50, 200}, 1.7, 660}};
constexpr double FLIGHT_SECONDS = 0.8;

// What a developer gets for so many clicks on the check mark.
struct CheatAwards {
    int clicks;
    int firstId;
    int lastId;
};

constexpr CheatAwards CHEAT_AWARDS[] = {{100, 0, 99}, {150, 100, 399}, {200, 400, 529}};
constexpr int CHEAT_RICHES_CLICKS = 50;
constexpr int CHEAT_COINS = 100000;
constexpr int CHEAT_GIFTS = 10;

const Product& offeredProduct() {
    return Main::shopManager->findProduct(targetOffer);
}

// The divisor goes up as videosLeft goes down. With three videos per offer and a price of 1000 it
// is 2 at first, for 500, then 3 for 333 and 4 for 250. Being a double, it keeps the fraction for
// lround() to round.
int offerPrice() {
    const double discount = FIRST_DISCOUNT + VIDEOS_PER_OFFER - videosLeft;
    return static_cast<int>(std::lround(offeredProduct().price / discount));
}

} // namespace

OfferWindow::OfferWindow() : ModalWindow("rewards/OfferWindow", LIFT) {
    themeTitle(window.text("title"));
    show(LOADING, "Loading...");
    Main::mainObject->ads->checkRewardedVideo();
    addEventListener(Event::MOUSE_DOWN, {this, &OfferWindow::onMouseDown});
    addEventListener(Event::MOUSE_UP, {this, &OfferWindow::onMouseUp});
    addEventListener(Event::CLICK, {this, &OfferWindow::onClick});
    // The offer stays hidden until the date has come, since the time left decides whether it still
    // stands.
    DateGetter::fetch({this, &OfferWindow::onDateGot}, {this, &OfferWindow::onDateError});
}

void OfferWindow::onDateGot() {
    secondsLeft = TimedOffer::getSecondsLeft();
    countdown = make<Timer>(1000, Callback<>{this, &OfferWindow::decreaseTime});
    updateDisplay();
}

void OfferWindow::onDateError() {
    show(APOLOGY, "Can't connect to server!\nTry again later!");
}

void OfferWindow::decreaseTime() {
    --secondsLeft;
    updateDisplay();
}

void OfferWindow::updateDisplay() {
    // Renewing comes first, because it may change targetOffer, and the countdown needs the new
    // offer's seconds. NO_OFFER is sorted out before offeredProduct() has to look the label up.
    if (targetOffer.empty() || secondsLeft <= 0) {
        TimedOffer::renew();
        secondsLeft = TimedOffer::getSecondsLeft();
    }
    if (targetOffer == NO_OFFER) {
        show(APOLOGY, "There are no offers available\nat this time!");
        return;
    }
    if (offeredProduct().hasAcquired) {
        show(OWNED,
             "You have unlocked this item!\nTime to next offer: " + StringUtils::toClockFormat(secondsLeft));
    } else {
        show(FOR_SALE, targetOffer);
        themeMessage(window.text("orLabel"));
        window.text("btnBuy.value").setText(offerPrice());
        window.text("btnVideo.amount").setText("x " + std::to_string(videosLeft));
    }
    window.child<ProductIcon>("icon").show(targetOffer);
}

void OfferWindow::show(Look look, std::string_view text) {
    // The frame changes before the label is fetched, so the text lands in the new frame's field.
    window.gotoAndStop(look);
    TextField& label = window.text("label");
    label.setText(text);
    themeMessage(label);
}

void OfferWindow::onMouseDown(const Event& press) {
    if (press.target->name == "btnBuy" || press.target->name == "btnVideo") {
        // Held weakly, as a redraw by the timer may remove the button before it is released.
        pressedButton = press.target;
        pressedButton->setScale(1);
    }
}

void OfferWindow::onMouseUp(const Event& release) {
    // Emptying the field makes a press count once, and a release without one do nothing.
    DisplayObject* button = std::exchange(pressedButton, nullptr).get();
    if (!button) {
        return;
    }
    button->setScale(BUTTON_SCALE);
    // Its full size counts: a press near the edge is off the shrunken button without having moved.
    if (button->isOnStage() && button->stageBounds().contains(release.position)) {
        button->name == "btnBuy" ? buy() : watchVideo();
    }
}

void OfferWindow::onClick(const Event& click) {
    if (click.target->name == "cancelBtn") {
        close();
    } else if (click.target->name == "checkMark" && Main::isDeveloper()) {
        countCheat();
    }
}

void OfferWindow::buy() {
    Main& main = *Main::mainObject;
    if (!Main::shopManager->removeCredits(offerPrice())) {
        close();
        main.showCustomAlert("Not enough!", "Your bank account has insufficient funds!");
        return;
    }
    Main::playSound(SND_CASH);
    main.topBar->onExchangeCoins();
    unlock();
}

void OfferWindow::watchVideo() {
    Main& main = *Main::mainObject;
    if (!main.ads->checkRewardedVideo()) {
        close();
        main.showCustomAlert("No videos!", "There are no videos available at this time. Try again later!");
        return;
    }
    main.videoType = Main::VIDEO_TYPE_PROMO;
    main.handleYesOption("");
}

void OfferWindow::onVideoCallback() {
    // While the video ran, the timer may have moved the window on to an owned item or to no offer;
    // then the video does not count.
    if (window.currentFrame() != FOR_SALE) {
        return;
    }
    SharedInterface::decrementVideosLeft();
    if (videosLeft == 0) {
        Main::playSound(SND_BRIGHT);
        unlock();
        return;
    }
    Clip& button = window.child("btnVideo");
    button.setScale(2);
    Tween::to(button, 0.5, {.scale = BUTTON_SCALE});
    updateDisplay();
}

void OfferWindow::unlock() {
    Main& main = *Main::mainObject;
    main.checkShopAchievements();
    Main::shopManager->getProductForFree(targetOffer);
    main.getAward(ACH_OFFER);
    main.topBar->setInfoBadge("");
    updateDisplay();

    for (const StarFlight& flight : STAR_FLIGHTS) {
        Clip& star = window.child(flight.name);
        // The window can outlive an offer, so a star may still be turned, grown and faded from an
        // earlier flight.
        star.setTransform({});
        star.setPosition(window.child("icon").position());
        star.alpha = 1;
        star.visible = true;
        star.mouseEnabled = false;
        Tween::to(star, FLIGHT_SECONDS,
                  {.x = by(flight.distance.x),
                   .y = by(flight.distance.y),
                   .scale = flight.scale,
                   .rotation = flight.degrees,
                   .alpha = 0,
                   .delay = flight.delay});
    }
}

// Tests for equality, so a threshold pays once as the count passes it. The count belongs to the
// window and starts at 0 in a new one. At 50 come coins and gifts, at 100, 150 and 200 a range of
// awards, whose last id is included.
void OfferWindow::countCheat() {
    Main& main = *Main::mainObject;
    if (++cheatCount == CHEAT_RICHES_CLICKS) {
        main.getCoins(CHEAT_COINS);
        for (int gift = 0; gift < CHEAT_GIFTS; ++gift) {
            main.pushNotification(NOTIFICATION_GIFT, SPECIAL_GIFT_TITLE, "Dash up!");
        }
    }
    for (const auto [clicks, firstId, lastId] : CHEAT_AWARDS) {
        for (int id = firstId; cheatCount == clicks && id <= lastId; ++id) {
            main.getAward(id);
        }
    }
}

void OfferWindow::close() {
    Main::playSound(SND_HIT);
    removeFromParent();
}

} // namespace zorvane
