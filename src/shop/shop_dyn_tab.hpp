// The scrolling list of one shop category. It buys and selects, and tells its screen what came of each tap.
#pragma once

#include "shop/shop_item.hpp"
#include "toolkit/dyn_scroller.hpp"

namespace zorvane {

class ShopDynTab : public DynScroller {
public:
    enum Action {
        DID_FAIL_TO_BUY_PRODUCT = 1,
        DID_BUY_PRODUCT,
        DID_SELECT_PRODUCT,
        DID_SELECT_LOCKED = 5,
        DID_DOWNLOAD,
        DID_DELETE
    };

    // The row whose button was tapped last, for the windows that the tap opens.
    static inline int lastClickedIndex = -1;

    explicit ShopDynTab(const Symbol& symbol);

    void displayCategory(int category);
    void refresh() { refreshRows(); }
    // From 0 to 1, for a row that may be out of sight.
    void setDownloadProgress(int index, double fraction);
    const std::vector<Product>& products() const;

    std::vector<ShopItem*> cells;
    int selectedCategoryID = 0;
    Callback<Action> actionHandler;
    ShopItem::Storage (*productValidationFunc)(const Product&) = nullptr;

private:
    void setItem(Clip& row, int index);
    void onButtonClick(Clip& button);
    void buy(const Product& product);
    void select(const Product& product);
};

} // namespace zorvane
