// Showing how song downloads are getting on.
#include "app/main.hpp"

#include "shop/download_window.hpp"
#include "shop/shop_category_screen.hpp"
namespace zorvane {

void Main::addDownloadWindow() {
    // The member is a weak reference and does not keep the window alive. isDownloadWindowActive()
    // therefore tests it for null before it reads the flag.
    downloadWindow = &add<DownloadWindow>();
}

void Main::closeDownloadWindow() {
    if (isDownloadWindowActive()) {
        downloadWindow->dispose();
    }
}

bool Main::isDownloadWindowActive() const {
    return downloadWindow && downloadWindow->isActive;
}

void Main::showDownloadProgress(double fraction) {
    // Needs a window, so ask isDownloadWindowActive() first.
    downloadWindow->setPercentage(fraction);
}

void Main::showSongRowProgress(int songIndex, double fraction) {
    // The same screen serves each shop category, so the category is tested too: only the song list
    // has rows to update.
    if (auto* shop = getSelectedScreen<ShopCategoryScreen>(); shop && targetSubCategory == SONGS) {
        shop->shopTab.setDownloadProgress(songIndex, fraction);
    }
}

void Main::refreshSongList() {
    if (auto* shop = getSelectedScreen<ShopCategoryScreen>()) {
        shop->refresh();
    }
}

void Main::playDownloadedSong(int songIndex) {
    closeDownloadWindow();
    setSelectedSong(songIndex);
    playSelectedSong();
}

bool Main::canShowDownloadNews() const {
    // An alert is itself a pop-up, so when several downloads fail together the first one's alert
    // keeps the others from piling up. News that arrives at another time is dropped, not kept for
    // later.
    return currentScreenID == SHOP_CATEGORY_SCREEN && !isPopUpShown();
}

void Main::onDownloadFail() {
    if (canShowDownloadNews()) {
        closeDownloadWindow();
        showCustomAlert("Error!", "Can't download song! Make sure you're connected to the internet!");
    }
}

void Main::onSaveFail() {
    if (canShowDownloadNews()) {
        closeDownloadWindow();
        showCustomAlert("Not enough space!", "The song you downloaded couldn't be saved in your storage!");
    }
}

void Main::onTooManyRequests() {
    if (canShowDownloadNews()) {
        // Unlike the two failures above, this leaves an open download window alone.
        showCustomAlert("Simmer down!",
                        "You can only download 4 songs at the same time. Please wait a few seconds!");
    }
}

} // namespace zorvane
