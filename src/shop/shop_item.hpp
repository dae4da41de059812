// One row of a shop list: a product's picture, its name and the button for what can be done with it.
#pragma once

#include "runtime/clip.hpp"
#include "state/shop_manager.hpp"

namespace zorvane {

class ShopItem : public Clip {
public:
    // The frames of `btn`.
    enum Face { BUY = 1, SELECT, SELECT_HIDDEN, SECRET, DOWNLOAD };
    // Whether a song's file is on the device. The built-in song and all other products need none.
    enum class Storage { NotNeeded, Missing, Stored };

    // For the categories whose products are played rather than worn.
    static inline bool shouldHideSelectButton = false;

    explicit ShopItem(const Symbol& symbol = Symbol::load("shop/ShopItem"));

    // Shows a product's name and picture.
    void setName(const std::string& label);
    void setButton(const Product& product, Storage storage);
    // From 0 to 1. Only a download button shows it.
    void setDownloadProgress(double fraction);

    Face face() const { return static_cast<Face>(btn.currentFrame()); }
    // False while its download runs.
    bool offersDownload() const;

    TextField& itemname;
    Clip& btn;
    Clip& btnDelete;
    int itemID = 0; // the row that it shows

private:
    void showFace(Face face);

    TextStyle drawnStyle; // of the name
};

} // namespace zorvane
