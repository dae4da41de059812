// Which buttons the top bar shows on each screen, and what they do there.
#include "app/main.hpp"
#include "rewards/star_screen.hpp"
#include "shell/pop_up_window.hpp"
#include "shell/sound_manager.hpp"
#include "shell/top_bar.hpp"
#include "shop/shop_category_screen.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/feedback.hpp"

namespace zorvane {
namespace {

// The comparison is strict, so the offer button first appears with the 11th star.
constexpr int STARS_BEFORE_OFFERS = 10;
constexpr std::array PREVIEWED_CATEGORIES{CHARACTERS, WORLDS, TSHIRTS, SHOES, HATS,
                                          OBSTACLES,  BIRDS,  ENEMIES, MASKS};

// NO_FACE stands for a button that isn't shown: setUpTopBar leaves its picture alone then and
// passes the absence on to the navigation options.
TopBar::InfoFace faceIf(bool isShown, TopBar::InfoFace face) {
    return isShown ? face : TopBar::NO_FACE;
}

// The one place that decides what the info button is on a screen. setUpTopBar draws the answer,
// and onInfo asks again to recognise the shuffle button, so a screen added to that group gets both
// picture and action.
TopBar::InfoFace infoFaceOf(const Main& main) {
    switch (main.getSelectedScreenID()) {
    case Main::TITLE_SCREEN:
        return TopBar::CHEST_KEY;
    case Main::SETTINGS_SCREEN:
        // A loaded save waiting in loadedObj turns the plain info face into the alert, which
        // setUpTopBar also marks with a "!". On Android the button is absent from this screen.
        return faceIf(!Main::isAndroid(), main.loadedObj ? TopBar::CLOUD_ALERT : TopBar::INFO);
    case Main::SHOP_SELECTOR_SCREEN:
        return faceIf(SharedInterface::getAmountOfUnlockedStars() > STARS_BEFORE_OFFERS, TopBar::OFFER);
    case Main::SHOP_CATEGORY_SCREEN:
        if (main.targetSubCategory == BOOSTS) {
            return TopBar::INFO;
        }
        // Needs both the preview mode and a category from the list above. SONGS isn't in that
        // list, so it gets no face; setUpTopBar reports that category through the last navigation
        // option instead.
        return faceIf(SharedInterface::hasPreviewMode &&
                          std::ranges::count(PREVIEWED_CATEGORIES, main.targetSubCategory),
                      TopBar::PREVIEW);
    case Main::STAR_SCREEN:
        return TopBar::STAR_ORDER;
    case Main::GAME_MENU:
    case Main::GAME_SELECTORSCREEN:
    case Main::GAME_OVER_SCREEN:
    case Main::CHALLENGE_OVER_SCREEN:
    case Main::STANDINGS_SCREEN:
        return faceIf(SharedInterface::hasShuffleButton(), TopBar::SHUFFLE);
    default:
        return TopBar::NO_FACE;
    }
}

} // namespace

void Main::setUpTopBar() {
    const TopBar::InfoFace face = infoFaceOf(*this);
    if (face != TopBar::NO_FACE) {
        topBar->infoBtn.gotoAndStop(face);
    }
    if (face == TopBar::STAR_ORDER) {
        // Frame 1 belongs to the list's order 0; shuffleStarList keeps the two in step from then
        // on.
        topBar->infoBtn.child("starBtn").gotoAndStop(1);
    }
    // Clears what the previous screen left on the badge. It must come before updateNumbah, which
    // writes the count of chests on the title screen and would otherwise have it wiped.
    topBar->setInfoBadge(face == TopBar::CLOUD_ALERT ? "!" : "");
    updateNumbah();

    const bool isTitle = currentScreenID == TITLE_SCREEN;
    // The category is passed shifted by one, so category 0 arrives as 1.
    topBar->changeState(currentScreenID, targetSubCategory + 1);
    topBar->setNavigationOptions(!isTitle && currentScreenID != GAME_CONTAINER, face != TopBar::NO_FACE,
                                 isTitle,
                                 currentScreenID == SHOP_CATEGORY_SCREEN && targetSubCategory == SONGS);
    // Ends the lock that onBack puts on the button, now that the bar fits the new screen.
    topBar->backBtn.mouseEnabled = true;
}

void Main::updateNumbah() {
    if (currentScreenID != TITLE_SCREEN) {
        return;
    }
    const int stars = SharedInterface::getAmountOfUnlockedStars();
    const auto ready =
        std::ranges::count_if(SharedInterface::surpriseData, [stars](const ChestRecord& chest) {
            return !chest.claimed && chest.numStars <= stars;
        });
    topBar->setInfoBadge(ready == 0 ? "" : std::to_string(ready));
}

void Main::onBack() {
    // Blocks a second tap while the first is being carried out. setUpTopBar lifts the block after
    // a navigation; where a question is asked instead, handleNoOption or onVideoClosed does it.
    topBar->backBtn.mouseEnabled = false;
    playSound(SND_CORK_POP);
    switch (currentScreenID) {
    case STAR_SCREEN:
    case SHOP_SELECTOR_SCREEN:
    case SETTINGS_SCREEN:
        // During a tournament these screens lead back to its standings, so a visit to the shop,
        // the stars or the settings doesn't abandon it.
        navigateTo(hasTournament() ? STANDINGS_SCREEN : TITLE_SCREEN);
        break;
    case SHOP_CATEGORY_SCREEN:
        navigateTo(SHOP_SELECTOR_SCREEN);
        break;
    case GAME_OVER_SCREEN:
        navigateTo(GAME_SELECTORSCREEN);
        break;
    case GAME_MENU:
        navigateTo(TITLE_SCREEN);
        break;
    case GAME_SELECTORSCREEN:
    case BONUS_SCREEN:
    case CHALLENGE_OVER_SCREEN:
    case TOURNAMENT_SCREEN:
    case PODIUM_SCREEN:
        navigateTo(GAME_MENU);
        break;
    case STANDINGS_SCREEN:
        // Nothing is navigated yet. A yes reaches handleYesOption, which recognises LEAVE_TITLE
        // and goes to the game menu; a no reaches handleNoOption, which frees the back button
        // again.
        addPopUp().displayMessage(PopUpWindow::LEAVE_TITLE,
                                  "Are you sure that you want to leave this tournament?",
                                  PopUpWindow::TWO_WAY_CHOICE);
        break;
    // Listed by name instead of a default, so that compilers which check switches can point out a
    // new screen that has no way back.
    case TITLE_SCREEN:
    case GAME_CONTAINER:
    case CHALLENGE_CONTAINER:
        break;
    }
}

void Main::onInfo() {
    playSound(SND_CORK_POP);
    if (currentScreenID == SHOP_CATEGORY_SCREEN) {
        showCategoryInfo();
    } else if (currentScreenID == SETTINGS_SCREEN) {
        showCloudStatus();
    } else if (currentScreenID == SHOP_SELECTOR_SCREEN) {
        addOfferWindow();
    } else if (currentScreenID == STAR_SCREEN) {
        shuffleStarList();
    } else if (infoFaceOf(*this) == TopBar::SHUFFLE) {
        shuffleSong();
    }
}

// onInfo calls this on the shop category screen, which the last branch relies on when it uses the
// selected screen without a test.
void Main::showCategoryInfo() {
    if (targetSubCategory == BOOSTS) {
        getAward(ACH_BOOST_NOTE);
        showCustomAlert("Quick Note",
                        "Boosts can only be used on minigames. You can use them as many times as you want!");
    } else if (targetSubCategory == SONGS) {
        const std::string megabytes = SoundManager::formatMegabytes(soundManager->getAllSongsFileSize());
        const std::string songs = std::to_string(soundManager->downloadedSongs);
        getAward(ACH_STORAGE);
        showCustomAlert("Storage Info", "Downloaded songs: <font color=\"#006600\">" + songs +
                                            "</font><br>Used memory: <font color=\"#006600\">" + megabytes +
                                            " mb </font><br>");
    } else {
        getSelectedScreen<ShopCategoryScreen>()->togglePreviewMode();
    }
}

void Main::shuffleStarList() {
    Clip& orderButton = topBar->infoBtn.child("starBtn");
    StarDynScroller& list = getSelectedScreen<StarScreen>()->menu;
    // The new order has to be set before the awards are fetched and the items updated. The
    // button's frame is read from config after both calls and counts from 1, so config 1 shows
    // frame 2.
    ++list.config;
    list.getAwardsTemp();
    list.updateItens();
    orderButton.gotoAndStop(list.config + 1);
    Feedback::playFeedback(orderButton, Feedback::PRESS, true);
    getAward(ACH_CHANGE_ORDER);
}

void Main::handleTopBarTab(int notificationType) {
    if (notificationType == NOTIFICATION_GIFT) {
        openNewestGift();
        return;
    }
    // Gifts have been dealt with above and stars go to their own screen; every other type of
    // notification ends in the settings.
    const ScreenId target = notificationType == NOTIFICATION_STAR ? STAR_SCREEN : SETTINGS_SCREEN;
    if (currentScreenID != target) {
        navigateTo(target);
        playSound(SND_LITTLE_POP);
    } else if (target == STAR_SCREEN) {
        StarDynScroller& list = getSelectedScreen<StarScreen>()->menu;
        list.getAwardsTemp();
        list.updateItens();
    }
}

void Main::openNewestGift() {
    if (topBar->giftNum == 0) {
        showCustomAlert("No gifts!", "You don't have any pending gifts to open.");
        return;
    }
    const Notice gift = SharedInterface::getNotificationMetadata(NOTIFICATION_GIFT);
    // Special gifts are told apart by their title alone, so the code that sends one must use this
    // exact constant. Their message goes to the window as it is.
    if (gift.title == SPECIAL_GIFT_TITLE) {
        addSpecialGiftWindow(gift.msg);
    } else {
        playSound(SND_FANFARRE);
        // Pop-ups accept markup, as the font tags in other messages show, so the text of a
        // notification is escaped to appear literally.
        addPopUp().displayMessage(TextField::escape(gift.title), TextField::escape(gift.msg),
                                  PopUpWindow::GIFT);
    }
}

} // namespace zorvane
