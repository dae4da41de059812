/*
 * Draws, shows and pays what a wheel slot holds. The kind settles all of it: showOn() uses its
 * number as the frame, and pay() branches on it, credits the player and returns the line to
 * announce. Only a PRODUCT needs the label as well.
 */
#include "rewards/wheel_prize.hpp"

#include "app/main.hpp"
#include "rewards/random_product.hpp"
#include "shop/product_icon.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/string_utils.hpp"

namespace zorvane {
namespace {

// Sends one notice per gift, so that each can be opened by itself.
std::string payGifts(int count) {
    for (int gift = 0; gift < count; ++gift) {
        Main::mainObject->pushNotification(NOTIFICATION_GIFT, "Wheel Gift", "Keep up the good work!");
    }
    return "YAY! YOU'VE GOT " + std::to_string(count) + " GIFTS!";
}

std::string payCoins(const std::string& cheer, int amount) {
    Main::mainObject->getCoins(amount);
    return cheer + " YOU'VE GOT " + std::to_string(amount) + " COINS!";
}

// Cuts off the last letter, as in "Hats" to "Hat", except for the two categories where that would
// give a wrong word.
std::string singularOf(const std::string& category) {
    if (category == "Shoes") {
        return "Pair of shoes";
    }
    return category == "Enemies" ? "Enemy" : category.substr(0, category.size() - 1);
}

std::string payProduct(const std::string& label) {
    ShopManager& shop = *Main::shopManager;
    shop.getProductForFree(label);
    Main::mainObject->awardCompleteCategories();
    return "YAY! YOU HAVE GOT A NEW " +
           StringUtils::toUpperCase(singularOf(shop.findProductCategory(label).label)) + "!";
}

} // namespace

WheelPrize WheelPrize::drawItem() {
    const std::string label = drawRandomProduct();
    // An empty label means that the draw failed, and it must not reach payProduct().
    return {label.empty() ? NOTHING : PRODUCT, label};
}

void WheelPrize::showOn(Clip& picture) const {
    // Ties the order of Kind to the art: a kind added in the middle shifts the frames of those
    // after it.
    picture.gotoAndStop(kind);
    if (kind == PRODUCT) {
        picture.child<ProductIcon>("icon").show(product);
    }
}

std::string WheelPrize::pay() const {
    Main& main = *Main::mainObject;
    switch (kind) {
    case GIFT_1:
        main.pushNotification(NOTIFICATION_GIFT, SPECIAL_GIFT_TITLE);
        return "YAY! YOU'VE GOT A SPECIAL GIFT!";
    case GIFT_3:
        return payGifts(3);
    case GIFT_5:
        return payGifts(5);
    case COINS_1000:
        return payCoins("YAY!", 1000);
    case COINS_500:
        return payCoins("YAY!", 500);
    case COINS_3:
        return payCoins("EHH...", 3);
    case STAR:
        SharedInterface::setHasRoulleteStar();
        main.getAward(ACH_WHEEL_STAR);
        return "YAY! YOU'VE GOT THE WHEEL STAR!";
    case HAIR_SPRAY:
        SharedInterface::setHasHairSpray();
        main.getAward(ACH_HAIRSPRAY);
        return "YAY! YOU'VE GOT JORRY'S HAIRSPRAY!";
    case PRODUCT:
        return payProduct(product);
    case NOTHING:
        // Leaves the switch for the consolation award below, which the other kinds skip by
        // returning.
        break;
    }
    main.getAward(ACH_WHEEL_NOTHING);
    return "AWW! YOU HAVEN'T GOT ANYTHING! :(";
}

} // namespace zorvane
