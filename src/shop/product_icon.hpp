// The picture of any product, about 110 by 100 around the origin. Art places it as "shop/ProductIcon".
#pragma once

#include "runtime/clip.hpp"

namespace zorvane {

class ProductIcon : public Clip {
public:
    // The two pictures that belong to no product.
    static constexpr std::string_view QUESTION_MARK = "Question Mark";
    static constexpr std::string_view HAIR_SPRAY = "HairSpray";

    explicit ProductIcon(const Symbol& symbol = Symbol::load("shop/ProductIcon"));

    // By a product's exact label. One without a picture is an `ArtError`.
    void show(std::string_view label);
};

} // namespace zorvane
