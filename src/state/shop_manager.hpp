// The shop's data: what is owned and selected in each category, and the coins left to spend.
#pragma once

#include "state/ids.hpp"
#include "toolkit/memory.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// The price of a product that is only ever granted.
inline constexpr int PRIZE_ONLY = -1;

struct Product {
    std::string label; // its key over the whole catalogue
    int price = 0;
    bool hasAcquired = false;
    bool hasSelected = false;
    bool operator==(const Product&) const = default;
};

struct Category {
    std::string label;
    std::vector<Product> productVector;

    // The first selected product, or product 0 when none is.
    const Product& getSelected() const { return productVector.at(getSelectedIndex()); }
    int getSelectedIndex() const;
    bool operator==(const Category&) const = default;
};

// Every operation that takes a label throws "Product not found!" when no product has it.
class ShopManager {
public:
    static ShopManager& getInstance();
    ShopManager(const ShopManager&) = delete;
    ShopManager& operator=(const ShopManager&) = delete;

    // Opens the store and loads the catalogue and the balance. False on a first run, which has neither.
    bool init(const std::string& storeName, Memory::Mender mend = nullptr);

    void addCredits(double amount);
    bool removeCredits(double amount);

    const Product& findProduct(std::string_view label) const;
    const Category& findProductCategory(std::string_view label) const;
    int getProductIndex(std::string_view label) const;
    bool canGetProduct(std::string_view label) const;
    // Buys the product. True when it is owned afterwards.
    bool getProduct(std::string_view label);
    void getProductForFree(std::string_view label);
    // True when the selection changed.
    bool selectProduct(std::string_view label);

    int getTotalUnlocked(int category) const;
    int getTotalUnlockedOnAll() const;
    bool hasUnlockedAll(int category) const;

    int getShopVersionNumber() const;
    void setShopVersionNumber(int version);
    void addNewCategory(const std::string& label);
    void addNewProduct(int category, const std::string& label, int price);
    void renameProduct(std::string_view oldLabel, const std::string& newLabel);

    // The store holds both by reference: whoever changes them directly calls `Memory::markChanged`.
    double credits = 0; // always a whole amount
    std::vector<Category> categories;

private:
    struct Place {
        int category;
        int index;
    };

    ShopManager() = default;
    Place locate(std::string_view label) const;
    Product& edit(std::string_view label);
};

} // namespace zorvane
