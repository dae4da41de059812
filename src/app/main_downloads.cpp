// Showing how song downloads are getting on.
#include "app/main.hpp"

namespace zorvane {

void Main::addDownloadWindow() {
    // PENDING(shop): downloadWindow = &add<DownloadWindow>(); with a `WeakRef<DownloadWindow>` field.
}

void Main::closeDownloadWindow() {
    // PENDING(shop): `dispose` the download window, if it is shown.
}

bool Main::isDownloadWindowActive() const {
    return false; // PENDING(shop): downloadWindow && downloadWindow->isActive
}

void Main::showDownloadProgress([[maybe_unused]] double fraction) {
    // PENDING(shop): downloadWindow->setPercentage(fraction);
}

void Main::showSongRowProgress([[maybe_unused]] int songIndex, [[maybe_unused]] double fraction) {
    // PENDING(shop): while the shop lists its songs, show the fraction on that song's row.
}

void Main::refreshSongList() {
    // PENDING(shop): while the shop category screen is current, its `refresh()`. This is also called during
    // start-up, before there is a screen.
}

void Main::playDownloadedSong(int songIndex) {
    closeDownloadWindow();
    setSelectedSong(songIndex);
    playSelectedSong();
}

bool Main::canShowDownloadNews() const {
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
        showCustomAlert("Simmer down!",
                        "You can only download 4 songs at the same time. Please wait a few seconds!");
    }
}

} // namespace zorvane
