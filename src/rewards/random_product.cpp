/*
 * Picks a random category, then draws from it until an item turns up that the player lacks.
 */
#include "rewards/random_product.hpp"

#include "platform/random.hpp"
#include "state/shop_manager.hpp"

namespace zorvane {

std::string drawRandomProduct() {
    const ShopManager& shop = ShopManager::getInstance();
    const int category = static_cast<int>(Random::next() * MASKS); // any that comes before the masks
    if (shop.hasUnlockedAll(category)) {
        return "";
    }
    const std::vector<Product>& products = shop.categories[category].productVector;
    const Product* drawn = nullptr;
    // Without the early return for a complete category, these redraws would go on forever.
    do {
        drawn = &products[static_cast<std::size_t>(Random::next() * products.size())];
    } while (drawn->hasAcquired);
    return drawn->price > 0 ? drawn->label : "";
}

} // namespace zorvane
