// Everything that the shop sells or grants, with the save version that brought it.
#pragma once

#include <string>
#include <vector>

namespace zorvane {

struct CatalogueProduct {
    std::string label;
    int price;
    int version;
    std::string newLabel = {}; // replaces the label from save version 5 on
};

struct CatalogueCategory {
    std::string label;
    std::vector<CatalogueProduct> products;

    int version() const { return products.front().version; }
};

// By category index. Only ever append: a product's index picks its art, track or game.
const std::vector<CatalogueCategory>& catalogue();

} // namespace zorvane
