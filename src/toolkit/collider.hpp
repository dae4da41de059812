// Whether two drawn objects touch: by their boxes and, on request, pixel by pixel.
#pragma once

#include "runtime/display_object.hpp"

namespace zorvane::Collider {

// Where they meet, in the coordinates of `space`; empty when they do not. A pixel counts when both opacities
// hold every bit of `tolerance` x 255: 0.5 asks for half opaque, 1 or more for fully opaque.
Rect getCollisionRect(const DisplayObject& a, const DisplayObject& b, const DisplayObject& space,
                      bool pixelPrecise = false, double tolerance = 0);
bool isPixelPerfectColliding(const DisplayObject& a, const DisplayObject& b, const DisplayObject& space,
                             bool pixelPrecise = false, double tolerance = 0);
// Makes the masks of what the object shows now, which would otherwise slow its first pixel test.
void prepare(const DisplayObject& object);

} // namespace zorvane::Collider
