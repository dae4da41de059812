/*
 * Shows one chest in whichever state the player's stars and claims put it, and plays its opening.
 * show resets the whole slot, so the same clip can be given another chest; updateButton then picks
 * the button's frame, and that frame is the only record of the state, which state() reads back.
 * open starts the burst and a frame script on it calls grantPrize, so the claim is made during the
 * animation and not at the press.
 */
#include "rewards/chest_slot.hpp"

#include "app/main.hpp"
#include "shell/toast_feedback.hpp"
#include "shop/product_icon.hpp"
#include "state/chest_table.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/feedback.hpp"

namespace zorvane {
namespace {

const ClipClass<ChestSlot> clipClass("ChestSlot");

constexpr int PRIZE_FRAME = 12; // of the burst
constexpr double BUTTON_DROP = 30;
constexpr double BUTTON_SECONDS = 0.2;
constexpr int PULSE_TICKS = 5;
constexpr double PULSE_SCALE = 0.05;

} // namespace

ChestSlot::ChestSlot(const Symbol& symbol) : Clip(symbol) {
    mouseChildren = false;
    boom.addFrameScript(boom.totalFrames(), {this, &ChestSlot::hideBurst});
}

void ChestSlot::show(int index) {
    chest = index;
    hideBurst();
    // An earlier opening may still be moving or fading the button, and would go on doing so over
    // the values set below.
    Tween::killTweensOf(button);
    button.setScale(1);
    button.y = buttonY;
    button.alpha = 1;
    box.gotoAndStop(chest + 1);
    box.visible = true;
    surpriseIcon.visible = false;
    updateButton();
    // Has to follow updateButton, which sets the frame that state() reads.
    if (state() == OPENED) {
        showPrize();
    }
}

void ChestSlot::updateButton() {
    const auto [numStars, isClaimed] = SharedInterface::surpriseData.at(chest);
    // A claim is looked at before the stars, so a claimed chest stays open whatever the count.
    // Otherwise reaching the number is enough: with 5 needed, 5 stars make it READY and 4 leave it
    // LOCKED.
    if (isClaimed) {
        button.gotoAndStop(OPENED);
        button.child("label").gotoAndStop(chest + 1);
    } else if (SharedInterface::getAmountOfUnlockedStars() >= numStars) {
        button.gotoAndStop(READY);
    } else {
        button.gotoAndStop(LOCKED);
        button.text("starAmount").setText(numStars);
    }
    setPulsing(state() == READY);
}

void ChestSlot::showPrize() {
    box.visible = false;
    surpriseIcon.visible = true;
    surpriseIcon.gotoAndStop(chest + 1);
    int number = 0;
    for (const auto [category, index] : chestTable().at(chest).items) {
        surpriseIcon.child<ProductIcon>("item" + std::to_string(++number))
            .show(Main::shopManager->categories[category].productVector[index].label);
    }
}

// Does not look at state() itself, so the caller has to keep this for a READY chest. The prize is
// put in place at once, while the claim waits for PRIZE_FRAME.
void ChestSlot::open(Callback<> onOpened) {
    setPulsing(false);
    Tween::to(button, BUTTON_SECONDS, {.y = buttonY + BUTTON_DROP, .alpha = 0});
    showPrize();
    boom.visible = true;
    boom.addFrameScript(PRIZE_FRAME, {this, &ChestSlot::grantPrize, onOpened});
    boom.gotoAndPlay(1);
    Main::mainObject->getAward(ACH_FIRST_SURPRISE);
    Main::playSound(SND_BURST);
}

void ChestSlot::grantPrize(const Callback<>& onOpened) {
    Main::playSound(SND_FANFARRE);
    SharedInterface::getSurprise(chest);
    // Brings the button back on the frame it had; updateButton is what moves it on to OPENED.
    Tween::to(button, BUTTON_SECONDS, {.y = buttonY, .alpha = 1});
    onOpened();
}

// Even when faded out, it would take the presses meant for the neighbours.
void ChestSlot::hideBurst() {
    boom.gotoAndStop(1);
    boom.visible = false;
}

void ChestSlot::refuse() {
    Main::playSound(SND_LITTLE_POP);
    Main::playSound(SND_ALERT);
    Feedback::playFeedback(button, Feedback::PRESS, true, 0.2, 0.2);
    Main::mainObject->showHighPriorityToastFeedback(ToastFeedback::CHEST, "Get more stars to unlock it.",
                                                    "Not enough stars!", 0.2);
}

void ChestSlot::setPulsing(bool isPulsing) {
    // The old loops go first, so repeated calls from updateButton never leave two pairs pulling at
    // one button.
    for (const Ref<MotionLoop>& motion : motions) {
        motion->stopWithoutMotion();
    }
    motions.clear();
    if (isPulsing) {
        motions = {make<MotionLoop>(button, PULSE_TICKS, Property::ScaleX, 1, PULSE_SCALE),
                   make<MotionLoop>(button, PULSE_TICKS, Property::ScaleY, 1, PULSE_SCALE)};
    }
}

} // namespace zorvane
