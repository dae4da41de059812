/*
 * Decides what the prize wheel holds, turns it and pays the slot that ends under the pointer.
 * buildScreen closes the way out, fills the slots and waits for a press; spin sets the starting
 * speed, and update slows the wheel tick by tick until a slot's collider meets the pointer's.
 * payPrize then pays and opens the way out. Both spin and payPrize drop the listeners of the stage
 * before, so one press starts one spin and one spin pays once. rebuildScreen goes down the same
 * path with isRebuilding set, which changes what payPrize offers afterwards.
 */
#include "rewards/bonus_screen.hpp"

#include "actors/character.hpp"
#include "app/main.hpp"
#include "platform/random.hpp"
#include "runtime/tween.hpp"
#include "services/ads/ad_manager.hpp"
#include "services/notification_manager.hpp"
#include "shell/top_bar.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/display_settings.hpp"
#include "toolkit/dyn_event.hpp"
#include "toolkit/dyn_sound.hpp"
#include "toolkit/feedback.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {
namespace {

enum InfoboxFrame { PROMPT = 1, ANNOUNCEMENT };
constexpr int TALL_LAYOUT_FRAME = 2;
constexpr double INFOBOX_BELOW_WHEEL = 400;
constexpr double INFOBOX_SLIDE = 300;
constexpr double PROMPT_SECONDS = 0.2;
constexpr double INFOBOX_FADE_SECONDS = 0.5;
constexpr double PROMPT_VOLUME = 0.5;
// Each divides the screen's extra height.
constexpr double WHEEL_LIFT_DIVISOR = 1.2;
constexpr double INFOBOX_DROP_DIVISOR = 1.5;

// In tenths of a degree a tick. The wheel loses one each tick.
constexpr int P4_SPEED = 111; // turns it by 621.6 degrees, which from rest brings up the fourth slot
constexpr int MIN_SPEED = 100;
constexpr int SPEED_RANGE = 250;
constexpr int KICK_SPEED = 30;
constexpr int CREEP_SPEED = -10;
constexpr double KICK_DEGREES = -30;
constexpr double KICK_SECONDS = 0.5;

constexpr int REMINDER_ID = 5;
constexpr int REMINDER_SECONDS = 65 * 60;

const Product& member(int id) {
    return Main::shopManager->categories[CHARACTERS].productVector[id];
}

} // namespace

BonusScreen::BonusScreen() : ScreenTemplate("rewards/BonusScreen", "ctxBonusScreen") {
    const double extraHeight = Screen::getAdditionalHeight();
    const bool isTall = Screen::isScreenReallyLong();
    if (isTall) {
        gotoAndStop(TALL_LAYOUT_FRAME);
    }
    for (Clip* part : {&child("stand"), &roullete, &pointer}) {
        part->y -= extraHeight / WHEEL_LIFT_DIVISOR;
    }
    // Worked out after the lift, because the normal layout measures from the lifted wheel: with an
    // extra height of 120 the wheel rises by 100, and the box rests 400 + 80 below it. The tall
    // layout keeps the box where its own frame puts it, so that frame has to be chosen before
    // this.
    infoboxY = isTall ? infobox.y : roullete.y + INFOBOX_BELOW_WHEEL + extraHeight / INFOBOX_DROP_DIVISOR;
    roullete.mouseChildren = false;
    DisplaySettings::disableMouseInteraction(child("confetti"));
}

void BonusScreen::buildScreen() {
    ScreenTemplate::buildScreen();
    Main& main = *Main::mainObject;
    main.hasExtraSpinBonus = false; // one left from an earlier visit would be offered before this spin
    if (!isRebuilding) {
        main.ads->checkRewardedVideo();
    }
    setCanLeave(false);
    fillSlots();

    infobox.gotoAndStop(PROMPT);
    infobox.y = infoboxY + INFOBOX_SLIDE;
    Tween::to(infobox, PROMPT_SECONDS, {.y = infoboxY});
    Main::playSound(SND_WHIP_IN, PROMPT_VOLUME);
    listen(roullete, Event::MOUSE_DOWN, {this, &BonusScreen::spin});
}

void BonusScreen::rebuildScreen() {
    isRebuilding = true;
    buildScreen();
}

void BonusScreen::fillSlots() {
    using enum WheelPrize::Kind;
    prizes = {{{GIFT_1},
               {COINS_1000},
               {GIFT_3},
               WheelPrize::drawItem(),
               {SharedInterface::hasRoulleteStar ? COINS_3 : STAR},
               {GIFT_5},
               {COINS_500},
               WheelPrize::drawItem()}};

    // Index 3 is the clip "p4", the slot that P4_SPEED is meant for. Hair spray takes it, and the
    // spin is steered, while Jorund is owned without it. Failing that, a player with a single
    // character finds a new one here, and a random draw decides whether the spin is steered.
    // Otherwise the drawn item stays and the speed is left to chance.
    WheelPrize& p4 = prizes[3];
    isSupposedToUnlockP4 = false;
    if (member(Character::JORUND).hasAcquired && !SharedInterface::hasHairSpray) {
        p4 = {HAIR_SPRAY};
        isSupposedToUnlockP4 = true;
    } else if (Main::shopManager->getTotalUnlocked(CHARACTERS) == 1) {
        const int newcomer =
            Character::WENDAL + static_cast<int>(Random::next() * (Character::TOTAL_MEMBERS - 1));
        p4 = {PRODUCT, member(newcomer).label};
        isSupposedToUnlockP4 = Random::next() > 0.5;
    }
    for (int index = 0; index < TOTAL_SLOTS; ++index) {
        prizes[index].showOn(slot(index).child("item"));
    }
}

void BonusScreen::spin() {
    DynEvent::stopAllContextEventListeners(listenerContext);
    Main::playSound(SND_WHEEL);
    // The hour starts now, so that closing the game on a poor spin does not buy another.
    SharedInterface::setBonusDate();
    Main::mainObject->notificationManager->displayNotification(
        "Your wheel bonus is ready! Come spin it and earn an amazing prize!", "Wheel bonus!", REMINDER_ID,
        REMINDER_SECONDS);
    // The slowest ordinary spin starts at 100 and turns the wheel by 10.0 + 9.9 + ... + 0.1 = 505
    // degrees before it runs out.
    randSpeed = isSupposedToUnlockP4 ? P4_SPEED : MIN_SPEED + static_cast<int>(Random::next() * SPEED_RANGE);
    Tween::to(infobox, INFOBOX_FADE_SECONDS, {.y = infoboxY + INFOBOX_SLIDE, .alpha = 0});
    listen(*this, Event::ENTER_FRAME, {this, &BonusScreen::update});
}

void BonusScreen::update() {
    roullete.rotation += randSpeed / 10.0;
    // Goes on below zero as far as -10, which is one degree backwards a tick.
    randSpeed = std::max(randSpeed - 1, CREEP_SPEED);
    // A new kick waits until the tween has brought the pointer back to exactly 0, so kicks do not
    // pile up.
    if (randSpeed > KICK_SPEED && pointer.rotation == 0) {
        pointer.rotation = KICK_DEGREES;
        Tween::to(pointer, KICK_SECONDS, {.rotation = 0});
    }
    if (randSpeed > 0) {
        return;
    }
    DynSound::stopSound(SND_WHEEL);
    // With the pointer on a peg nothing is hit, and the wheel creeps back until something is.
    for (int index = TOTAL_SLOTS - 1; index >= 0; --index) {
        // Should two slots touch the pointer at once, the higher index is paid, and the return
        // keeps it to one prize.
        if (slot(index).child("collider").hitTestObject(pointer.child("collider"))) {
            payPrize(prizes[index]);
            return;
        }
    }
}

void BonusScreen::payPrize(const WheelPrize& prize) {
    DynEvent::stopAllContextEventListeners(listenerContext);
    Main::playSound(SND_FANFARRER);
    // isRebuilding is never cleared once set, so a screen offers an extra spin after its first
    // payment and none after that.
    Main::mainObject->hasExtraSpinBonus = !isRebuilding;
    setCanLeave(true);
    SharedInterface::setSpinTimes();

    infobox.gotoAndStop(ANNOUNCEMENT);
    prize.showOn(infobox.child("item"));
    infobox.text("label").setText(prize.pay());
    Tween::to(infobox, INFOBOX_FADE_SECONDS, {.y = infoboxY, .alpha = 1});
    if (prize.kind != WheelPrize::NOTHING) {
        Clip& confetti = child("confetti");
        confetti.setPosition(roullete.position());
        confetti.visible = true;
        confetti.gotoAndPlay(1);
    }
}

// Until a prize is paid, a request to leave only shakes the box and the screen stays built.
void BonusScreen::destroyScreen() {
    if (canDestroy) {
        ScreenTemplate::destroyScreen();
    } else {
        Feedback::playFeedback(infobox, Feedback::PRESS, true);
    }
}

void BonusScreen::setCanLeave(bool isAllowed) {
    canDestroy = Main::mainObject->topBar->backBtn.visible = isAllowed;
}

Clip& BonusScreen::slot(int index) const {
    return roullete.child("p" + std::to_string(index + 1));
}

} // namespace zorvane
