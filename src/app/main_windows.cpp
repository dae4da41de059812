// The pop-ups, windows and toasts that go on top of the screen. Each lives only while it is shown.
#include "actors/character.hpp"
#include "app/main.hpp"
#include "rewards/hair_window.hpp"
#include "rewards/leaderboards_window.hpp"
#include "rewards/offer_window.hpp"
#include "rewards/share_window.hpp"
#include "rewards/special_gift_window.hpp"
#include "rewards/surprise_window.hpp"
#include "runtime/tween.hpp"
#include "services/backendless_adapter.hpp"
#include "services/leaderboards.hpp"
#include "shell/game_selector_screen.hpp"
#include "shell/pop_up_window.hpp"
#include "shell/sound_manager.hpp"
#include "shell/title_screen.hpp"
#include "shell/toast_feedback.hpp"
#include "shell/top_bar.hpp"
#include "shop/shop_dyn_tab.hpp"
#include "state/shared_interface.hpp"

namespace zorvane {
namespace {

struct PetCard {
    std::string_view title;
    std::string_view message;
    PopUpWindow::Kind kind;
};

// The order is that of the pet numbers, since showPetPopUp looks cards up by position.
constexpr PetCard PET_CARDS[] = {
    {"Oruvel", "Oruvel is a cute and adorable stuffed lion owned and insanely loved by Jorund.",
     PopUpWindow::ORUVEL},
    {"Skaddle", "Skaddle is a rare breed of dog that is born without eyes, but still is very sweet.",
     PopUpWindow::SKADDLE},
    {"Flimmet", "Flimmet is a penguin. The real question here is: Does Brisco still own him?",
     PopUpWindow::FLIMMET}};

constexpr double STAR_AWARD_SECONDS = 1;

} // namespace

// Remembers the newest pop-up for isPopUpShown and hands it back still without a text; callers
// follow up with displayMessage.
PopUpWindow& Main::addPopUp() {
    PopUpWindow& popUp = add<PopUpWindow>();
    popUpWindow = &popUp;
    return popUp;
}

bool Main::isPopUpShown() const {
    return popUpWindow && popUpWindow->isOnStage();
}

// The title does more than head the text when hasGoOption is set: handleGoOption gets a title back
// and chooses the action by it.
void Main::showCustomAlert(std::string_view title, std::string_view message, bool hasGoOption) {
    addPopUp().displayMessage(title, message, PopUpWindow::ALERT, hasGoOption);
}

void Main::showPetPopUp(int pet) {
    // Pets count from 1, so pet 1 reads the first card and pet 3 the last. The number isn't
    // checked, and callers must keep to that range.
    const PetCard& card = PET_CARDS[pet - 1];
    getAward(ACH_SECRET_2);
    addPopUp().displayMessage(card.title, card.message, card.kind);
}

void Main::showStarPopUp() {
    const std::string unlocked = std::to_string(SharedInterface::getAmountOfUnlockedStars());
    const std::string total = std::to_string(SharedInterface::getAmountOfTotalStars());
    addPopUp().displayMessage("My Stars",
                              "<font color=\"#006600\">Unlocked: <b>" + unlocked + "</b>/" + total +
                                  "</font> <br>* You earn 300 coins for every unlocked star! *",
                              PopUpWindow::STAR);
    // Unlike a wait, this survives the launch of a game.
    Tween::delayedCall(STAR_AWARD_SECONDS, {this, &Main::getAward, ACH_TAP_STAR});
}

// The title tells which question was answered. Whatever isn't a cloud save or leaving a tournament
// is taken as consent to a video, so a new two-way question needs its own branch here.
void Main::handleYesOption(std::string_view title) {
    if (title == PopUpWindow::CLOUD_SAVE_TITLE) {
        retrieveData();
    } else if (title == PopUpWindow::LEAVE_TITLE) {
        navigateTo(GAME_MENU);
    } else {
        playRewardedVideo();
    }
}

void Main::handleNoOption() {
    // Forgets the kind of video that was offered, as the refused question may have set it.
    videoType = Plain;
    // The question about leaving a tournament is asked by onBack, which has locked the button;
    // with no navigation to follow, it is unlocked here.
    topBar->backBtn.mouseEnabled = true;
    if (isExtraSpinPending()) {
        // Declining the extra spin ends the bonus. The flag is dropped before leaving, so that the
        // spin doesn't count as pending on a later visit to the bonus screen.
        hasExtraSpinBonus = false;
        navigateTo(GAME_MENU);
    }
}

void Main::handleGoOption(std::string_view title) {
    if (title == PopUpWindow::LOCKED_TITLE) {
        // The category is set ahead of the navigation, so the shop opens on the one that sells the
        // locked game.
        targetSubCategory = GameSelectorScreen::targetCategory();
        navigateTo(SHOP_CATEGORY_SCREEN);
    } else if (title == PopUpWindow::DELETE_SONG_TITLE) {
        // The shop tab remembers the position of the song that was clicked, and the download is
        // known by its track, hence the conversion.
        backendless->deleteSong(SoundManager::trackOfSong(ShopDynTab::lastClickedIndex));
    }
}

void Main::addShareWindow() {
    // Navigates first and adds the window afterwards. The title screen may still be building when
    // a share button is pressed, which is the case that shareOnceSettled waits out.
    navigateTo(TITLE_SCREEN);
    add<ShareWindow>();
}

void Main::addLeaderboardsWindow() {
    add<LeaderboardsWindow>();
    // Opening the window isn't enough for the award: the player has to be signed in, as in
    // handleLeaderboards.
    if (leaderboards->isAuthenticated) {
        getAward(ACH_LEADERBOARDS);
    }
}

void Main::addHairWindow() {
    if (SharedInterface::hasHairSpray) {
        add<HairWindow>();
    }
}

void Main::addSurpriseWindow() {
    add<SurpriseWindow>();
}

void Main::addOfferWindow() {
    // The pointer is kept, unlike those of the other windows here, because onVideoRewarded reports
    // a watched promo video back to this one.
    offerWindow = &add<OfferWindow>();
}

void Main::addSpecialGiftWindow(const std::string& message) {
    add<SpecialGiftWindow>().setWindow(message);
}

void Main::showPetFeedback(int icon, std::string_view message) {
    // Gives way to a toast that is already showing, and its message is then dropped, not queued.
    if (!toastFeedback) {
        showHighPriorityToastFeedback(icon, message);
    }
}

void Main::showHighPriorityToastFeedback(int icon, std::string_view message, std::string_view title,
                                         double seconds) {
    // The old toast goes first, so one at most is shown and toastFeedback refers to the newest.
    removeToast();
    toastFeedback = &add<ToastFeedback>(icon, message, title, seconds);
}

void Main::removeToast() {
    if (toastFeedback) {
        toastFeedback->removeFromParent();
    }
}

// Has an effect on the title screen alone; elsewhere the lookup yields null and the call passes
// quietly.
void Main::performPhysicalTrait() {
    if (auto* title = getSelectedScreen<TitleScreen>()) {
        title->performPhysicalTrait();
    }
}

void Main::redressTitleCharacter() {
    if (auto* title = getSelectedScreen<TitleScreen>()) {
        // The character takes its looks from the current selection, so a change of clothes has to
        // be stored before this is called.
        title->character.setCharacterFromSelectedAssets();
    }
}

} // namespace zorvane
