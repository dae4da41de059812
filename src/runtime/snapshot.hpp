// Drawing display objects into images, without a GPU, and encoding images as files.
#pragma once

#include "runtime/display_object.hpp"

#include <string>

namespace zorvane {

// Draws the object's content over the image through `toPixels`; its own transform, alpha and visibility
// are not applied.
void drawInto(Image& image, const DisplayObject& object, const Matrix& toPixels = {});
// The same from pictures kept at one pixel a point: many times faster, and good enough for hit masks.
void drawMaskInto(Image& image, const DisplayObject& object, const Matrix& toPixels = {});

// The bytes of a file.
std::string encodePng(const Image& image);
std::string encodeJpeg(const Image& image, int quality);

} // namespace zorvane
