/*
 * Mirrors the game state in the strip's counters, badges, caption and buttons, and routes presses
 * by the name of the pressed object. The update methods read the current state anew, so they can
 * be called after any change. Two kinds of motion must be kept in step with it: the slide that
 * takes the bar away and back, and the pulse of the free-coins button, which runs only while that
 * button is enabled and the bar is not sent away.
 */
#include "shell/top_bar.hpp"

#include "app/main.hpp"
#include "runtime/tween.hpp"
#include "services/ads/ad_manager.hpp"
#include "shell/app_delegate_event.hpp"
#include "shell/background.hpp"
#include "shell/game_selector_screen.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/display_settings.hpp"
#include "toolkit/feedback.hpp"
#include "toolkit/in_game_score.hpp"
#include "toolkit/motion_loop.hpp"
#include "toolkit/number_updater.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {
namespace {

// By notification type.
constexpr std::array<std::string_view, 3> TABS{"giftNotification", "prizeNotification",
                                               "settingsNotification"};
enum TabFrame { IDLE_TAB = 1, BUSY_TAB };

constexpr int NO_CAPTION_FRAME = 1;
constexpr int DIGIT_SPACING = 30;
constexpr double DIMMED_ALPHA = 0.5;
constexpr int PULSE_TICKS = 5;
constexpr double PULSE_SIZE = 0.05;

void setBadge(Clip& badge, std::string_view text) {
    badge.visible = !text.empty();
    badge.text("label").setText(text);
}

} // namespace

TopBar::TopBar()
    : TransformableObject("shell/TopBar"), backBtn(child("backBtn")), infoBtn(child("infoBtn")),
      infoBawx(child("infoBawx")), heartBtn(child("heartBtn")), freeCoinsBtn(child("freeCoinsBtn")),
      star(child("star")), coinsTxt(child<InGameScore>("coinsTxt")),
      starsTxt(child<InGameScore>("star.starsTxt")) {
    name = "topBar";
    coinsTxt.align = InGameScore::LEFT;
    coinsTxt.spacing = starsTxt.spacing = DIGIT_SPACING;
    // A press on any part inside then has the star itself as its target, which onClick needs in
    // order to know it by name. The tabs below do the same.
    star.mouseChildren = false;
    for (const std::string_view tab : TABS) {
        child(tab).mouseChildren = false;
        child(tab).child("icon").gotoAndStop(tab);
    }
    DisplaySettings::disableMouseInteraction(infoBtn.child("numbah"));
    freeCoinsBtn.alpha = DIMMED_ALPHA;
    freeCoinsBtn.mouseEnabled = false;
    y -= Screen::getAdditionalHeight();
    // Saved after the shift above, so that the place to return to includes the extra height of the
    // screen.
    saveProperties();
    // Not through the registry: the bar outlives every stop of all listeners.
    addEventListener(Event::CLICK, {this, &TopBar::onClick});
}

void TopBar::changeState(ScreenId screen, int subCaption) {
    // The id serves as the frame number, so STAR_SCREEN shows frame 5. Game containers use frame 1
    // instead, the same as the title screen.
    infoBawx.gotoAndStop(isGameContainer(screen) ? NO_CAPTION_FRAME : static_cast<int>(screen));
    if (screen == ScreenId::SHOP_CATEGORY_SCREEN) {
        // Looked up only after the caption has changed frame, since it belongs to the art of
        // certain frames.
        infoBawx.child("subInfoBawx").gotoAndStop(subCaption);
    } else if (screen == ScreenId::GAME_SELECTORSCREEN) {
        infoBawx.child("subInfoBawx").gotoAndStop(GameSelectorScreen::targetScreen);
    }
    updateTheme();
}

void TopBar::setNavigationOptions(bool hasBack, bool hasInfo, bool hasTraits, bool hasHeart) {
    backBtn.visible = hasBack;
    infoBtn.visible = hasInfo;
    heartBtn.visible = hasHeart;
    showTraitHolders(hasTraits);
}

void TopBar::setInfoBadge(std::string_view text) {
    setBadge(infoBtn.child("numbah"), text);
}

void TopBar::showRound(int round) {
    infoBawx.child("roundLabel").gotoAndStop(round);
}

void TopBar::updateTheme() {
    child<Background>("strip.pane.background").update();
    // Not every caption frame has this background, hence a lookup that may find nothing. It also
    // explains why changeState calls this method after switching frames.
    if (auto* behindCaption = infoBawx.find<Background>("band.pane.background")) {
        behindCaption->update();
    }
}

void TopBar::onExchangeCoins() {
    countCoins();
    if (Main::shopManager->credits == 0) {
        Main::mainObject->getAward(ACH_BROKE);
    }
}

void TopBar::countCoins() {
    if (coinCounter) {
        coinCounter->stop(); // or it could finish last, on its older balance
    }
    coinCounter =
        CustomNumberUpdater::start(coinsTxt.score, static_cast<int>(Main::shopManager->credits), coinsTxt);
}

void TopBar::updateNotifications() {
    // Indexed like TABS, with the settings count starting at the critical issues. With one such
    // issue, two gifts and one notice without a tab of its own, gifts show 2 and settings show 2.
    std::array<int, TABS.size()> counts{0, 0, criticalIssueCount};
    for (const Notice& notice : SharedInterface::notifications) {
        const bool hasOwnTab = notice.type == NOTIFICATION_GIFT || notice.type == NOTIFICATION_STAR;
        ++counts[hasOwnTab ? notice.type : NOTIFICATION_SETTINGS];
    }
    for (std::size_t type = 0; type < TABS.size(); ++type) {
        setNotificationButton(TABS[type], counts[type]);
    }
    giftNum = counts[NOTIFICATION_GIFT];
    starsTxt.display(SharedInterface::getAmountOfUnlockedStars());
}

void TopBar::setNotificationButton(std::string_view tabName, int count) {
    const Clip& tab = child(tabName);
    tab.child("bg").gotoAndStop(count == 0 ? IDLE_TAB : BUSY_TAB);
    tab.child("icon").alpha = count == 0 ? 0.8 : 1;
    setBadge(tab.child("numbah"), count == 0 ? "" : std::to_string(count));
}

void TopBar::updateVideoTrigger() {
    const Ref<AdManager>& ads = Main::mainObject->ads;
    // The ad manager may be absent, so it is tested before it is asked for a video.
    const bool isOffered = ads && ads->checkRewardedVideo() && videosLeft > 0;
    freeCoinsBtn.alpha = isOffered ? 1 : DIMMED_ALPHA;
    freeCoinsBtn.mouseEnabled = isOffered;
    isOffered ? createLoops() : destroyLoops();
}

void TopBar::createLoops() {
    // Ends a running pulse first, so repeated calls never leave two loops scaling the same button.
    destroyLoops();
    loopx = make<MotionLoop>(freeCoinsBtn, PULSE_TICKS, Property::ScaleX, 1, PULSE_SIZE);
    loopy = make<MotionLoop>(freeCoinsBtn, PULSE_TICKS, Property::ScaleY, 1, PULSE_SIZE);
}

void TopBar::destroyLoops() {
    // Both loops are made and cleared together, so testing one is enough, and a call with none
    // running does nothing.
    if (loopx) {
        std::exchange(loopx, nullptr)->stopWithoutMotion();
        std::exchange(loopy, nullptr)->stopWithoutMotion();
    }
}

void TopBar::moveUp(double seconds) {
    // Moves by the bar's own height, and hides it only when the slide has ended.
    Tween::to(*this, seconds, {.y = by(-height()), .onComplete = {this, &TopBar::disable}});
    // The button stays enabled if it was, which is how the way back knows whether to start the
    // pulse again.
    destroyLoops();
}

void TopBar::moveBackToTheOriginalPosition(double seconds) {
    visible = true;
    // An absolute target, so the bar comes home from wherever it was.
    Tween::to(*this, seconds, {.y = iniY});
    countCoins(); // the game's start cut short any count
    if (freeCoinsBtn.mouseEnabled) {
        createLoops();
    }
}

void TopBar::snapHome() {
    // Without this, a slide still under way would go on moving the bar, and moveUp's ending would
    // hide it again.
    Tween::killTweensOf(*this);
    visible = true;
    y = iniY;
}

void TopBar::bounceStar() {
    // Pressed or bounced again in mid-motion, the star would otherwise start from a scale other
    // than 1.
    resetStarScale();
    Feedback::playFeedback(star);
}

void TopBar::resetStarScale() {
    Tween::killTweensOf(star);
    star.setScale(1);
}

void TopBar::onClick(const Event& press) {
    Main& main = *Main::mainObject;
    const std::string& button = press.target->name;
    if (button == "infoBtn" || button == "starBtn" || button == "heartBtn") {
        AppDelegateEvent::notify(*this, AppDelegateEvent::DID_CLICK_ON_INFO_BTN);
    } else if (button == "backBtn") {
        AppDelegateEvent::notify(*this, AppDelegateEvent::DID_CLICK_ON_BACK_BTN);
    } else if (const auto tab = std::ranges::find(TABS, button); tab != TABS.end()) {
        // The position in TABS is the number of the tab: "prizeNotification" gives 1.
        main.handleTopBarTab(static_cast<int>(tab - TABS.begin()));
        Feedback::playFeedback(*press.target);
    } else if (button == "star") {
        onStarPressed();
    } else if (button == "freeCoinsBtn") {
        main.showVideoDialog();
    } else if (button == "sprayBtn") {
        main.addHairWindow();
    } else if (button == "keyBtn") {
        main.addSurpriseWindow();
    } else if (auto* other = dynamic_cast<Clip*>(press.target)) {
        // Whatever has no name above may be a trait button; onTraitPressed ignores the rest.
        onTraitPressed(*other);
    }
}

void TopBar::onStarPressed() {
    Main::mainObject->showStarPopUp();
    // Jumps to 1.2 at once and shrinks back to 1 over 0.3 seconds.
    star.setScale(1.2);
    Tween::to(star, 0.3, {.scale = 1});
}

} // namespace zorvane
