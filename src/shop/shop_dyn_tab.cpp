/*
 * Shows one category's products in the scroller's rows and turns taps on their buttons into
 * purchases, selections or actions for the screen. displayCategory gives the scroller setItem to
 * fill rows and onButtonClick to answer taps. After a purchase or a new selection the rows are
 * redrawn before the handler is called, so it finds list and shop in step.
 */
#include "shop/shop_dyn_tab.hpp"

#include "toolkit/screen.hpp"

namespace zorvane {
namespace {

constexpr int GAP_TOLERANCE = 200;   // points
constexpr int RESERVED_HEIGHT = 380; // of the screen, for the top bar and the indicator's own length

const ClipClass<ShopDynTab> clipClass("ShopDynTab");

} // namespace

ShopDynTab::ShopDynTab(const Symbol& symbol) : DynScroller(symbol) {
    gapTolerance = GAP_TOLERANCE;
    indicator = &child("indicatorBar");
    selectableObjectNamePattern = "btn";
    for (Clip* item : itens) {
        // The cast throws if the art places anything but a ShopItem among the rows.
        cells.push_back(&dynamic_cast<ShopItem&>(*item));
    }
}

const std::vector<Product>& ShopDynTab::products() const {
    return ShopManager::getInstance().categories.at(selectedCategoryID).productVector;
}

void ShopDynTab::displayCategory(int category) {
    selectedCategoryID = category;
    // The scroller gets the last index, not the count: 25 products give 24.
    init(static_cast<int>(products().size()) - 1,
         static_cast<int>(Screen::visibleArea().height) - RESERVED_HEIGHT, {this, &ShopDynTab::setItem},
         {this, &ShopDynTab::onButtonClick});
    activate();
}

void ShopDynTab::setItem(Clip& row, int index) {
    auto& cell = dynamic_cast<ShopItem&>(row);
    const Product& product = products().at(index);
    cell.itemID = index;
    // Without a validation function no row offers a download or a deletion.
    cell.setButton(product,
                   productValidationFunc ? productValidationFunc(product) : ShopItem::Storage::NotNeeded);
}

void ShopDynTab::setDownloadProgress(int index, double fraction) {
    for (ShopItem* cell : cells) {
        // A row out of sight is skipped. When it is drawn again, setButton shows "..." until the
        // next progress arrives.
        if (cell->visible && cell->itemID == index) {
            cell->setDownloadProgress(fraction);
        }
    }
}

void ShopDynTab::onButtonClick(Clip& button) {
    const auto& cell = dynamic_cast<ShopItem&>(*button.parent());
    const Product& product = products().at(cell.itemID);
    // Set before any action goes out, because the handler and the windows it opens read it.
    lastClickedIndex = cell.itemID;
    if (&button == &cell.btnDelete) {
        actionHandler(DID_DELETE);
    } else if (cell.face() == ShopItem::BUY) {
        buy(product);
    } else if (cell.face() == ShopItem::SELECT) {
        select(product);
    } else if (cell.face() == ShopItem::SECRET) {
        actionHandler(DID_SELECT_LOCKED);
    } else if (cell.offersDownload()) {
        actionHandler(DID_DOWNLOAD);
    }
}

void ShopDynTab::buy(const Product& product) {
    ShopManager& shop = ShopManager::getInstance();
    if (!shop.canGetProduct(product.label)) {
        actionHandler(DID_FAIL_TO_BUY_PRODUCT);
        return;
    }
    shop.getProduct(product.label);
    refresh();
    actionHandler(DID_BUY_PRODUCT);
}

void ShopDynTab::select(const Product& product) {
    if (!product.hasSelected) {
        ShopManager::getInstance().selectProduct(product.label);
        refresh();
        actionHandler(DID_SELECT_PRODUCT);
    }
}

} // namespace zorvane
