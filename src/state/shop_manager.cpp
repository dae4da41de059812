/*
 * Keeps one catalogue and one balance for the whole program and carries out purchases, selections
 * and catalogue updates on them. Operations that take a label go through `locate`, which turns it
 * into a category and a product index; `edit` builds on that for changes and also marks the store
 * as changed. Buying checks ownership and price first and then takes the coins. `init` has to run
 * before the rest, since it ties the two fields to the store.
 */
#include "state/shop_manager.hpp"

#include "platform/log.hpp"
#include "state/save_format.hpp"

#include <algorithm>
#include <stdexcept>

namespace zorvane {

int Category::getSelectedIndex() const {
    // Only the first match counts, so further selected products in the category are ignored. With
    // none selected the result is 0, which in an empty category is not a valid index.
    const auto selected = std::ranges::find(productVector, true, &Product::hasSelected);
    if (selected == productVector.end()) {
        Log::trace("[ERROR] Couldn't find selected product.");
        return 0;
    }
    return static_cast<int>(selected - productVector.begin());
}

ShopManager& ShopManager::getInstance() {
    static ShopManager instance;
    return instance;
}

bool ShopManager::init(const std::string& storeName, Memory::Mender mend) {
    const bool isLoaded = Memory::initObject(storeName, mend);
    SaveFormat::loadAndHold(SaveFormat::CREDITS_KEY, credits);
    SaveFormat::loadAndHold(SaveFormat::CATEGORIES_KEY, categories);
    return isLoaded;
}

void ShopManager::addCredits(double amount) {
    // The balance stays between 0 and the cap, and whatever would go beyond either end is dropped.
    credits = std::clamp(credits + amount, 0.0, SaveFormat::MOST_CREDITS);
    Memory::markChanged();
}

bool ShopManager::removeCredits(double amount) {
    if (credits < amount) {
        return false;
    }
    addCredits(-amount);
    return true;
}

// From the end, because the last of two namesakes wins.
ShopManager::Place ShopManager::locate(std::string_view label) const {
    // The signed counters let the loops end below 0, and an empty list starts at -1 and is
    // skipped.
    for (int category = static_cast<int>(categories.size()) - 1; category >= 0; --category) {
        const std::vector<Product>& products = categories[category].productVector;
        for (int index = static_cast<int>(products.size()) - 1; index >= 0; --index) {
            if (products[index].label == label) {
                return {category, index};
            }
        }
    }
    throw std::out_of_range("Product not found!");
}

// The reference points into the product list, so adding products or categories can leave it
// dangling.
Product& ShopManager::edit(std::string_view label) {
    const auto [category, index] = locate(label);
    Memory::markChanged();
    return categories[category].productVector[index];
}

const Product& ShopManager::findProduct(std::string_view label) const {
    const auto [category, index] = locate(label);
    return categories[category].productVector[index];
}

const Category& ShopManager::findProductCategory(std::string_view label) const {
    return categories[locate(label).category];
}

int ShopManager::getProductIndex(std::string_view label) const {
    return locate(label).index;
}

// A prize is never for sale, on purpose: at its price of -1 a purchase would hand it over and add a coin.
bool ShopManager::canGetProduct(std::string_view label) const {
    const int price = findProduct(label).price;
    return price != PRIZE_ONLY && credits >= price;
}

bool ShopManager::getProduct(std::string_view label) {
    Product& product = edit(label);
    // An owned product is not charged again and still gives true. At a price of 300 with 250
    // coins, nothing is taken and the result is false.
    if (!product.hasAcquired && canGetProduct(label)) {
        product.hasAcquired = removeCredits(product.price);
    }
    return product.hasAcquired;
}

void ShopManager::getProductForFree(std::string_view label) {
    edit(label).hasAcquired = true;
}

bool ShopManager::selectProduct(std::string_view label) {
    const Product& chosen = findProduct(label);
    if (!chosen.hasAcquired || chosen.hasSelected) {
        return false;
    }
    for (Product& product : categories[locate(label).category].productVector) {
        // Comparing addresses rather than labels leaves exactly one product selected, even if two
        // in the category share a label.
        product.hasSelected = &product == &chosen;
    }
    Memory::markChanged();
    return true;
}

int ShopManager::getTotalUnlocked(int category) const {
    return std::ranges::count(categories.at(category).productVector, true, &Product::hasAcquired);
}

int ShopManager::getTotalUnlockedOnAll() const {
    int total = 0;
    for (int category = 0; category < std::ssize(categories); ++category) {
        total += getTotalUnlocked(category);
    }
    return total;
}

bool ShopManager::hasUnlockedAll(int category) const {
    // Prizes count too, so one that was never granted keeps this false; an empty category gives
    // true.
    return std::ranges::all_of(categories.at(category).productVector, &Product::hasAcquired);
}

int ShopManager::getShopVersionNumber() const {
    return SaveFormat::decoded<int>(Memory::getProperty(SaveFormat::VERSION_KEY));
}

void ShopManager::setShopVersionNumber(int version) {
    // The stored number can only rise: setting 3 when 5 is stored changes nothing.
    if (version > getShopVersionNumber()) {
        Memory::setProperty(SaveFormat::VERSION_KEY, version);
    }
}

void ShopManager::addNewCategory(const std::string& label) {
    categories.push_back({label, {}});
    Memory::markChanged();
}

void ShopManager::addNewProduct(int category, const std::string& label, int price) {
    std::vector<Product>& products = categories.at(category).productVector;
    // Adding a label again keeps the existing product with its price and ownership. Only this
    // category is searched, not the whole catalogue.
    if (std::ranges::find(products, label, &Product::label) == products.end()) {
        products.push_back({label, price});
        Memory::markChanged();
    }
}

void ShopManager::renameProduct(std::string_view oldLabel, const std::string& newLabel) {
    edit(oldLabel).label = newLabel;
}

} // namespace zorvane
