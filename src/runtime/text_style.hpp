// How a text field looks, as the art describes it.
#pragma once

#include "platform/image.hpp"

namespace zorvane {

struct TextStyle {
    enum class Anchor { Start, Middle, End };

    double size = 32; // points
    int weight = 800;
    Color color = 0x000000;
    Color outlineColor = 0x35203F;
    double outlineWidth = 0;
    double letterSpacing = 0;
    Anchor anchor = Anchor::Middle;
    double width = 0;  // longer lines shrink to this; 0 for no limit
    double height = 0; // with a height, the text wraps and is centred in its box

    auto operator<=>(const TextStyle&) const = default;
};

} // namespace zorvane
