// The title screen's buttons that put the selected member's traits on and take them off.
#include "app/main.hpp"
#include "shell/toast_feedback.hpp"
#include "shell/top_bar.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/feedback.hpp"

namespace zorvane {
namespace {

using namespace SharedInterface;

// Each holder has a frame for each member, and the buttons found inside depend on that frame.
constexpr std::array<std::string_view, 3> HOLDERS{"specialBtn", "addOnBtn", "secondAddOnBtn"};
enum SwitchFrame { SWITCHED_OFF = 1, SWITCHED_ON };

// The two endings of the notice for a trait, kept as pairs so that the grammar fits its title.
struct Wording {
    std::string_view on;
    std::string_view off;
};

constexpr Wording ONE{"Has been added!", "Has been removed!"};
constexpr Wording SEVERAL{"Have been added!", "Have been removed!"};
constexpr Wording MODE{"Has been activated!", "Has been deactivated!"};

// Ties a button to the state it switches and to what is announced. The two flags are references
// into the shared state, so a row follows each change without being updated. The table being
// constant doesn't prevent a switch, since only the references are fixed, not the flag behind
// isOn.
struct Trait {
    std::string_view button;
    const bool& isOwned;
    bool& isOn;
    AwardId award;
    ToastFeedback::Icon icon;
    std::string_view title;
    Wording wording;

    int frame() const { return isOn ? SWITCHED_ON : SWITCHED_OFF; }
};

// clang-format off
const Trait TRAITS[] = {
    {"drumstickBtn", hasDrumSticks, isTorvinUsingDrumsticks, ACH_DRUMSTICKS,
     ToastFeedback::DRUMSTICKS, "Torv's Drumsticks", SEVERAL},
    {"glassesBtn", hasGlasses, isTorvinWearingGlasses, ACH_GLASSES,
     ToastFeedback::GLASSES, "Torvin's Glasses", SEVERAL},
    {"hairHighlightBtn", hasHairHighlight, isWendalsHairHightlighted, ACH_HAIR_HIGHLIGHT,
     ToastFeedback::HAIR_HIGHLIGHT, "Wend's Hair highlight", ONE},
    {"shirtBtn", hasShirtlessMode, isWendalNaked, ACH_SHIRTLESS,
     ToastFeedback::SHIRTLESS, "Wendal's Shirtless Mode", MODE},
    {"lipRingBtn", hasLipRing, isBriscoUsingLipRing, ACH_LIP_RING,
     ToastFeedback::LIP_RING, "Brisco's Lip Ring", ONE},
    {"beardBtn", hasBeard, isBriscoWithBeardOn, ACH_BEARD,
     ToastFeedback::BEARD, "Brisco's beard", ONE},
    {"pizzaBtn", hasPizza, isJorundHoldingPizza, ACH_PIZZA,
     ToastFeedback::PIZZA, "Jorund's pizza", ONE},
    {"eyeBrowBtn", hasEyebrowPiercing, isJorundUsingPiercing, ACH_JORUND_EYEBROW,
     ToastFeedback::EYEBROW_PIERCING, "Jorund's Eyebrow Piercing", ONE},
};
// clang-format on

} // namespace

void TopBar::updateSpecialBtnVisibility() {
    // Trait buttons belong to the title screen alone; on any other screen the holders are hidden
    // but still brought up to date.
    showTraitHolders(Main::mainObject->getSelectedScreenID() == ScreenId::TITLE_SCREEN);
}

// Which member has which button in which holder is up to the art.
void TopBar::showTraitHolders(bool areShown) {
    for (const std::string_view holderName : HOLDERS) {
        Clip& holder = child(holderName);
        // The frame is set before the searches below, which would otherwise look through the
        // previous member's buttons. Members count from 0 and frames from 1.
        holder.gotoAndStop(getSelectedItem(CHARACTERS) + 1);
        // Hair spray is no switch and has no row in TRAITS, so its ownership is tested apart.
        bool isOwned = holder.find("sprayBtn") && hasHairSpray;
        for (const Trait& trait : TRAITS) {
            // Finds nothing for traits of other members, whose buttons are not on this frame.
            if (Clip* button = holder.find(trait.button)) {
                button->gotoAndStop(trait.frame());
                isOwned = trait.isOwned;
            }
        }
        // A holder without a button on this frame keeps isOwned false and so stays hidden.
        holder.visible = areShown && isOwned;
    }
}

void TopBar::onTraitPressed(Clip& button) {
    // onClick passes on any clip it doesn't know, so a name without a row is an ordinary case.
    const Trait* trait = std::ranges::find(TRAITS, button.name, &Trait::button);
    if (trait == std::end(TRAITS)) {
        return;
    }
    Main& main = *Main::mainObject;
    Feedback::playFeedback(button, Feedback::PRESS, true, 0.3, 0.2);
    // Comes before the frame and the wording are chosen, as both read the flag anew. Glasses that
    // were off turn on, so the button goes to frame 2 and the notice says "Have been added!".
    setBooleanProperty(trait->isOn, !trait->isOn);
    button.gotoAndStop(trait->frame());
    main.getAward(trait->award);
    main.showHighPriorityToastFeedback(trait->icon, trait->isOn ? trait->wording.on : trait->wording.off,
                                       trait->title);
    main.performPhysicalTrait();
}

} // namespace zorvane
