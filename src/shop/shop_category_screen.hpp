// The screen of one shop category: its list, what follows each tap in it, and the preview above it.
#pragma once

#include "shell/screen_template.hpp"
#include "shop/shop_dyn_tab.hpp"

namespace zorvane {

class ShopPreview;

class ShopCategoryScreen : public ScreenTemplate {
public:
    // Shows the application's `targetSubCategory`.
    ShopCategoryScreen();

    void buildScreen() override;
    void destroyScreen() override;

    void refresh() { shopTab.refresh(); }
    void togglePreviewMode();

    ShopDynTab& shopTab;

private:
    static ShopItem::Storage checkIfProductHasBeenDownloaded(const Product& product);

    void buildList();
    bool listFits() const;

    void onAction(ShopDynTab::Action action);
    void checkBuyerAwards() const;
    std::string_view lockedHint() const;
    void startDownload();
    void confirmDeletion() const;

    void hidePreview();

    static inline bool hasShownToast = false;

    ShopPreview& preview;
    const int category;
    double previewIniY = 0;
    bool isPreviewOpen = false; // `hasPreview` also stays set through categories that have no preview
};

} // namespace zorvane
