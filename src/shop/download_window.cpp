/*
 * Shows the last tapped song's cover and name in a modal window, with a bar for its download
 * progress. The song is looked up once, in the constructor, so a later tap leaves an open window
 * as it is.
 */
#include "shop/download_window.hpp"

#include "app/main.hpp"
#include "shop/product_icon.hpp"
#include "shop/shop_dyn_tab.hpp"
#include "toolkit/string_utils.hpp"

namespace zorvane {

DownloadWindow::DownloadWindow() : ModalWindow("shop/DownloadWindow") {
    // lastClickedIndex starts at -1, for which at() throws, so a row must have been tapped first.
    const Product& song = Main::shopManager->categories[SONGS].productVector.at(ShopDynTab::lastClickedIndex);
    window.child<ProductIcon>("cover").show(song.label);
    window.text("label").setHtmlText("Updating Song: <b>" + TextField::escape(song.label) + "</b>.");
    themeTitle(window.text("title"));
    themeMessage(window.text("label"));
    setPercentage(0);
    window.child("cancelBtn").addEventListener(Event::CLICK, {this, &DownloadWindow::dispose});
    Main::playSound(SND_HIT);
}

void DownloadWindow::setPercentage(double fraction) {
    window.text("percentage").setText(StringUtils::toPercent(fraction));
    window.child("progressbar").scaleX = fraction;
}

void DownloadWindow::dispose() {
    isActive = false;
    removeFromParent();
    Main::playSound(SND_HIT);
}

} // namespace zorvane
