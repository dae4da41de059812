// A leaf of the display tree: a drawing, or a rectangle of one colour.
#pragma once

#include "runtime/display_object.hpp"

namespace zorvane {

class Shape : public DisplayObject {
public:
    explicit Shape(Quad quad) : quad(std::move(quad)) {}
    Shape(Rect area, Color color) : quad{nullptr, area, {}, color, 1, {}} {}

private:
    const Quad* content() const override { return &quad; }

    Quad quad;
};

} // namespace zorvane
