/*
 * Runs the screen of one shop category: it sets up the list, answers the actions that the list
 * reports and slides the preview in and out. The list buys or selects first and calls onAction
 * afterwards, so the code here sees the shop's new state and finds the tapped row in
 * ShopDynTab::lastClickedIndex. Opening the preview moves the list's start, threshold and view
 * height together, and destroyScreen takes that shift off again before it saves the scroll
 * position.
 */
#include "shop/shop_category_screen.hpp"

#include "app/main.hpp"
#include "runtime/tween.hpp"
#include "services/backendless_adapter.hpp"
#include "shell/pop_up_window.hpp"
#include "shell/sound_manager.hpp"
#include "shell/toast_feedback.hpp"
#include "shell/top_bar.hpp"
#include "shop/shop_preview.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {
namespace {

constexpr int NO_SAVED_POSITION = -1;
constexpr double SHORT_NAME_INDENT = 20;
constexpr double SONG_NAME_INDENT = -10;

constexpr int PREVIEW_HEIGHT = 300;
constexpr double PREVIEW_TRAVEL = 550;
constexpr double PREVIEW_SECONDS = 0.3;
constexpr double NEAR_THE_START = 20; // points scrolled

constexpr int CASH_SONG = 20;
constexpr std::string_view VIMMEL_MERCH[] = {"Vimmel is Cool Fan T-Shirt", "Vimmel Is Cool Emo Sweater",
                                             "Vimmel is Cool Flop Sweater"};

bool isOwned(std::string_view label) {
    return Main::shopManager->findProduct(label).hasAcquired;
}

double nameIndentOf(int category) {
    if (category == CHARACTERS || category == THEMES) {
        return SHORT_NAME_INDENT;
    }
    return category == SONGS ? SONG_NAME_INDENT : 0;
}

} // namespace

// ---- Set-up

ShopCategoryScreen::ShopCategoryScreen()
    : ScreenTemplate("shop/ShopCategoryScreen", "ctxShopCategory"), shopTab(child<ShopDynTab>("shopTab")),
      preview(child<ShopPreview>("preview")), category(Main::mainObject->targetSubCategory) {}

void ShopCategoryScreen::buildScreen() {
    buildList();
    preview.y -= Screen::getAdditionalHeight();
    // Both slides of the preview are measured from this value, so it must be set before
    // togglePreviewMode can run.
    previewIniY = preview.y;

    const Clip& infoBtn = Main::mainObject->topBar->infoBtn;
    // Reopens a preview that was left open on an earlier visit, but only if the info button now
    // stands for the preview.
    if (SharedInterface::hasPreview && infoBtn.visible && infoBtn.currentFrame() == TopBar::PREVIEW) {
        togglePreviewMode();
    }
    ScreenTemplate::buildScreen();
}

void ShopCategoryScreen::buildList() {
    // The flag is shared by all rows. It is set before displayCategory, like the validation
    // function and the handler below, because drawing a row depends on it.
    ShopItem::shouldHideSelectButton = category == GAMEMODES || category == CHALLENGES;
    for (ShopItem* cell : shopTab.cells) {
        // Added to the position the row already has, so a second run on the same rows would indent
        // the names twice.
        cell->itemname.x += nameIndentOf(category);
    }
    shopTab.productValidationFunc = checkIfProductHasBeenDownloaded;
    shopTab.actionHandler = {this, &ShopCategoryScreen::onAction};
    shopTab.y = Main::mainObject->getScrollableContentYPosition();
    shopTab.displayCategory(category);

    const int savedY = SharedInterface::getShopTabScrollableYPosition(category);
    // A list that fits ignores its saved position, since it could not be scrolled back from there.
    if (listFits()) {
        shopTab.canScroll = shopTab.indicator->visible = false;
    } else if (savedY != NO_SAVED_POSITION) {
        shopTab.setCustomInitialY(savedY);
    }
}

// On all but the longest screens, the preview pushes the last of four rows out of reach.
bool ShopCategoryScreen::listFits() const {
    // initialY includes the preview's shift, so the answer can change when the preview opens or
    // closes, and togglePreviewMode asks again.
    const bool isShort = category == CHARACTERS || category == MASKS || category == THEMES;
    return isShort && Screen::isScreenLong() && shopTab.initialY + shopTab.totalHeight() <= Stage::HEIGHT;
}

ShopItem::Storage ShopCategoryScreen::checkIfProductHasBeenDownloaded(const Product& product) {
    const ShopManager& shop = *Main::shopManager;
    const int index = shop.getProductIndex(product.label);
    // The category is recognised by its address in the shop's own list. Song 0 counts as built in,
    // so only songs from index 1 on are looked up in storage.
    if (&shop.findProductCategory(product.label) != &shop.categories[SONGS] || index == 0) {
        return ShopItem::Storage::NotNeeded;
    }
    const bool isStored = Main::soundManager->isSongAvailable(SoundManager::trackOfSong(index));
    return isStored ? ShopItem::Storage::Stored : ShopItem::Storage::Missing;
}

// ---- Taps in the list

void ShopCategoryScreen::onAction(ShopDynTab::Action action) {
    switch (action) {
    case ShopDynTab::DID_FAIL_TO_BUY_PRODUCT:
        notify(AppDelegateEvent::DID_FAIL_TO_BUY_PRODUCT);
        break;
    case ShopDynTab::DID_BUY_PRODUCT:
        notify(AppDelegateEvent::DID_BUY_PRODUCT);
        checkBuyerAwards();
        break;
    case ShopDynTab::DID_SELECT_PRODUCT:
        notify(AppDelegateEvent::DID_SELECT);
        // A closed preview can stay out of date, because togglePreviewMode redraws it on opening.
        if (isPreviewOpen) {
            preview.redraw();
        }
        break;
    case ShopDynTab::DID_SELECT_LOCKED:
        Main::mainObject->showCustomAlert(PopUpWindow::LOCKED_TITLE, lockedHint());
        break;
    case ShopDynTab::DID_DOWNLOAD:
        startDownload();
        break;
    case ShopDynTab::DID_DELETE:
        confirmDeletion();
        break;
    }
}

// Runs after every purchase and judges all that is owned, not just the new product. Once a
// condition holds, the same award is therefore asked for again at later purchases.
void ShopCategoryScreen::checkBuyerAwards() const {
    if (category == CHALLENGES) {
        Main::mainObject->getAward(ACH_BUY_CHALLENGE);
    }
    if (Main::shopManager->categories[SONGS].productVector[CASH_SONG].hasAcquired) {
        Main::mainObject->getAward(ACH_CASH_SONG);
    }
    if (std::ranges::all_of(VIMMEL_MERCH, isOwned)) {
        Main::mainObject->getAward(ACH_VIMMEL_MERCH);
    }
}

std::string_view ShopCategoryScreen::lockedHint() const {
    switch (category) {
    case CHALLENGES:
        // The constant is one higher than the row's index, which counts from 0.
        return ShopDynTab::lastClickedIndex == CHALLENGE_BUMPERS_CARS - 1
                   ? "A fun minigame.<br>It can be found in a surprise chest!"
                   : "Find Skaddle, Flimmet and Oruvel to unlock this challenge.";
    case SONGS:
        return "A cute surprise song! <br>It can be found in a surprise chest!";
    case TSHIRTS:
        return "A secret t-shirt! It can be found in a surprise chest!";
    case HATS:
        return "An amazing secret hat! It can be found in a surprise chest!";
    case WORLDS:
        return "A secret world! It can be found in a surprise chest!";
    default:
        return "";
    }
}

void ShopCategoryScreen::startDownload() {
    // The refresh redraws the row from the list of running downloads. Once the song is in that
    // list, the button reads "..." and ignores further taps.
    if (Main::mainObject->backendless->downloadSong(
            SoundManager::trackOfSong(ShopDynTab::lastClickedIndex))) {
        refresh();
        Main::mainObject->addDownloadWindow();
    }
}

void ShopCategoryScreen::confirmDeletion() const {
    const int song = ShopDynTab::lastClickedIndex;
    const double megabytes = Main::soundManager->getSongFileSize(SoundManager::trackOfSong(song));
    // A figure such as 0.62 is one word: a line never ends at its point.
    std::string size = SoundManager::formatMegabytes(megabytes);
    // In "0.62" the point is at 1, so the joiner goes in at 2, in front of the 6. A size without a
    // point stays unchanged.
    if (const auto point = size.find('.'); point != std::string::npos) {
        size.insert(point + 1, "\u2060");
    }
    const std::string question = "Remove <font color=\"#990000\">\"" +
                                 TextField::escape(shopTab.products()[song].label) + "\"</font> (" + size +
                                 "mb) from your storage?";
    Main& app = *Main::mainObject;
    app.addPopUp().displayMessage(PopUpWindow::DELETE_SONG_TITLE, question, PopUpWindow::HEART, true);
    // exchange returns the old value and sets the flag in one step. The flag is static, so the
    // toast comes with the first question only, whichever category screen asks it.
    if (!std::exchange(hasShownToast, true)) {
        app.showHighPriorityToastFeedback(ToastFeedback::SONG_HINT, "You can download it again later!",
                                          "If you delete a song");
    }
}

// ---- The preview

void ShopCategoryScreen::togglePreviewMode() {
    // hasPreview outlives this screen and lets the next one reopen the preview; isPreviewOpen
    // tells whether this screen's list is shifted now.
    SharedInterface::hasPreview = isPreviewOpen = !isPreviewOpen;
    const int shift = isPreviewOpen ? PREVIEW_HEIGHT : -PREVIEW_HEIGHT;
    // Must be read before initialY moves. With initialY at 200, a list at 185 counts as being at
    // the start and one at 100 does not.
    const bool isAtStart = shopTab.y > shopTab.initialY - NEAR_THE_START;
    shopTab.customThreshold += shift;
    shopTab.initialY += shift;
    shopTab.viewHeight -= shift;
    shopTab.canScroll = !listFits();
    // On opening, a list near its start goes to the new start, from 185 to 500 if initialY was
    // 200. One scrolled to 100 goes to 400 and keeps its place among the rows. A list that no
    // longer scrolls returns to the start, or its first rows could stay out of reach.
    const double listY = isAtStart || !shopTab.canScroll ? shopTab.initialY : shopTab.y + shift;
    Tween::to(shopTab, PREVIEW_SECONDS, {.y = listY});

    if (isPreviewOpen) {
        preview.visible = true;
        preview.redraw();
        Tween::to(preview, PREVIEW_SECONDS, {.y = previewIniY + PREVIEW_TRAVEL});
        Main::mainObject->getAward(ACH_PREVIEW);
    } else {
        // The preview stays visible until it has slid back, and hidePreview takes over then.
        Tween::to(preview, PREVIEW_SECONDS,
                  {.y = previewIniY, .onComplete = {this, &ShopCategoryScreen::hidePreview}});
    }
}

void ShopCategoryScreen::hidePreview() {
    // Reads the current state instead of just hiding, so a preview reopened during the closing
    // slide stays in sight.
    preview.visible = isPreviewOpen;
}

// ---- The end

void ShopCategoryScreen::destroyScreen() {
    // As it would lie without the preview, which the next visit adds again.
    const int position = static_cast<int>(shopTab.y) - (isPreviewOpen ? PREVIEW_HEIGHT : 0);
    SharedInterface::setShopTabScrollableYPosition(category, position);
    shopTab.deactivate();
    ScreenTemplate::destroyScreen();
}

} // namespace zorvane
