// Pixels in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorvane {

using Color = std::uint32_t; // 0xRRGGBB

struct Image {
    Image() = default;
    Image(int width, int height, std::uint32_t fill = 0)
        : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

    // Pixel (2, 1) of an image 4 wide is pixels[1 * 4 + 2]. The range is not checked, so x and y
    // must lie inside the image.
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // 0x80400000 gives 128.
    int alphaAt(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
    bool operator==(const Image&) const = default;

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // premultiplied 0xAARRGGBB, row by row
};

} // namespace zorvane
