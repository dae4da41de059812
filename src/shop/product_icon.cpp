/*
 * Finds a picture by label, first among the pictures nested in each frame, then among the icon's
 * own frames.
 */
#include "shop/product_icon.hpp"

namespace zorvane {
namespace {

const ClipClass<ProductIcon> clipClass("ProductIcon");

} // namespace

ProductIcon::ProductIcon(const Symbol& symbol) : Clip(symbol) {}

void ProductIcon::show(std::string_view label) {
    for (int shelf = 1; shelf <= totalFrames(); ++shelf) {
        // The jump precedes the lookup because pictures is sought in the current frame.
        gotoAndStop(shelf);
        if (Clip* pictures = find("pictures"); pictures && pictures->hasLabel(label)) {
            pictures->gotoAndStop(label);
            return;
        }
    }
    gotoAndStop(label);
}

} // namespace zorvane
