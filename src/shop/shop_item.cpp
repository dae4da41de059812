/*
 * Draws one product row. setButton chooses the button's face from ownership, price and storage,
 * and that frame is then also the row's state: taps and download progress are judged by it, and by
 * the button's text, not by a separate field.
 */
#include "shop/shop_item.hpp"

#include "app/main.hpp"
#include "services/backendless_adapter.hpp"
#include "shop/product_icon.hpp"
#include "toolkit/string_utils.hpp"

namespace zorvane {
namespace {

constexpr std::size_t LONGEST_FULL_SIZE_NAME = 24; // characters
constexpr double SMALL_FONT_SIZE = 46;

constexpr int NOT_SELECTED_FRAME = 1;
constexpr int SELECTED_FRAME = 2;

constexpr char DOWNLOAD_TEXT[] = "DOWNLOAD";

const ClipClass<ShopItem> clipClass("ShopItem");

bool isDownloading(const Product& song) {
    return std::ranges::count(Main::mainObject->backendless->downloadingProducts, song.label) > 0;
}

} // namespace

// drawnStyle copies the name's style before any product changes it. It is declared after itemname,
// which it reads, and must stay so.
ShopItem::ShopItem(const Symbol& symbol)
    : Clip(symbol), itemname(text("itemname")), btn(child("btn")), btnDelete(child("btnDelete")),
      drawnStyle(itemname.style()) {
    // Taps have to land on btn itself, since the list takes the tapped clip's parent as the row.
    btn.mouseChildren = false;
}

void ShopItem::setName(const std::string& label) {
    itemname.setText(label);
    // A label of length 24 keeps the drawn size and one of 25 gets 46. Both cases set the size
    // because rows are reused.
    itemname.setFontSize(label.size() > LONGEST_FULL_SIZE_NAME ? SMALL_FONT_SIZE : drawnStyle.size);
    itemname.setTextColor(Main::getUITextColor(true));
    child<ProductIcon>("icon").show(label);
}

void ShopItem::setButton(const Product& product, Storage storage) {
    setName(product.label);
    btnDelete.visible = storage == Storage::Stored;
    // Reckoned from the drawn width, so repeated redraws don't narrow the name further.
    itemname.setLineWidth(drawnStyle.width - (btnDelete.visible ? btnDelete.bounds().width : 0));

    // Tested before the buy face, which would otherwise print the PRIZE_ONLY marker as a price.
    // The name and picture set by setName are covered up here.
    if (!product.hasAcquired && product.price == PRIZE_ONLY) {
        showFace(SECRET);
        itemname.setText("???");
        child<ProductIcon>("icon").show(ProductIcon::QUESTION_MARK);
    } else if (!product.hasAcquired) {
        showFace(BUY);
        btn.text("btnBuy.value").setText(product.price == 0 ? "FREE" : std::to_string(product.price));
    } else if (storage == Storage::Missing) {
        showFace(DOWNLOAD);
        btn.text("label").setText(isDownloading(product) ? "..." : DOWNLOAD_TEXT);
        btn.child("shadow").scaleX = 1;
    } else if (shouldHideSelectButton) {
        showFace(SELECT_HIDDEN);
    } else {
        showFace(SELECT);
        btn.child("btnSelect").gotoAndStop(product.hasSelected ? SELECTED_FRAME : NOT_SELECTED_FRAME);
    }
}

void ShopItem::showFace(Face face) {
    btn.gotoAndStop(face);
    btn.mouseEnabled = face != SELECT_HIDDEN;
}

void ShopItem::setDownloadProgress(double fraction) {
    if (face() == DOWNLOAD) {
        btn.text("label").setText(StringUtils::toPercent(fraction));
        // The shadow shrinks as the file arrives: at 0.25 it still has 0.75 of its width.
        btn.child("shadow").scaleX = 1 - fraction;
    }
}

bool ShopItem::offersDownload() const {
    // The wording is the state: "..." or a percentage means that the download has begun.
    return face() == DOWNLOAD && btn.text("label").text() == DOWNLOAD_TEXT;
}

} // namespace zorvane
