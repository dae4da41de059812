/*
 * Paints an artwork into an image and works out which parts of it need drawing. rasterise fits
 * each axis to whole pixels, paints, sorts the image into cells by their alpha, joins equal
 * neighbours into patches and grows the largest solid one into the opaque area. Painting wraps
 * that in a task that runs when the first thread asks, while the future hands the result or the
 * exception to take().
 */
#include "platform/painting.hpp"

namespace zorvane {

namespace {

constexpr double MAX_SIDE_PIXELS = 4096;
constexpr int PADDING_PIXELS = 1; // so that the edges of turned art fade out smoothly
constexpr int CELL_PIXELS = 32;
constexpr int MIN_PIXELS_WORTH_CUTTING = 192 * 192;

enum class Cover { Empty, Mixed, Solid };

// Looks one pixel beyond the cell, because smoothing reads that far.
Cover coverOf(const Image& image, const Rect& cell) {
    const Rect area = cell.inflated(1).intersection({0, 0, 1.0 * image.width, 1.0 * image.height});
    const int left = static_cast<int>(area.x);
    const int right = static_cast<int>(area.right());
    std::uint32_t any = 0;
    std::uint32_t all = 0xFFFFFFFF;
    for (int y = static_cast<int>(area.y); y < area.bottom(); ++y) {
        for (int x = left; x < right; ++x) {
            any |= image.at(x, y);
            all &= image.at(x, y);
        }
    }
    // The OR is zero only if all pixels are; the AND keeps an alpha of 0xFF only if each pixel has
    // it, so a single 0xFE makes the cell Mixed.
    return any == 0 ? Cover::Empty : all >> 24 == 0xFF ? Cover::Solid : Cover::Mixed;
}

// Adds the patch, as part of the one right above it if that is as wide.
void addPatch(std::vector<Patch>& patches, const Patch& patch) {
    // Rows arrive from the top, so equal runs 64 wide at y = 0 and y = 32 become one patch of 64
    // by 64.
    const auto above = std::ranges::find_if(patches, [&](const Patch& other) {
        return other.isSolid == patch.isSolid && other.pixels.bottom() == patch.pixels.y &&
               other.pixels.x == patch.pixels.x && other.pixels.width == patch.pixels.width;
    });
    if (above == patches.end()) {
        patches.push_back(patch);
    } else {
        above->pixels.height += patch.pixels.height;
    }
}

std::vector<Patch> cutIntoPatches(const Image& image) {
    const Rect whole{0, 0, 1.0 * image.width, 1.0 * image.height};
    if (image.width * image.height < MIN_PIXELS_WORTH_CUTTING) {
        // A small image stays one patch even if it is fully transparent, whereas a large
        // transparent one yields none.
        return {{whole, coverOf(image, whole) == Cover::Solid}};
    }
    std::vector<Patch> patches;
    for (double y = 0; y < whole.height; y += CELL_PIXELS) {
        Rect run;
        Cover runCover = Cover::Empty;
        const auto endRun = [&] {
            if (runCover != Cover::Empty) {
                addPatch(patches, {run, runCover == Cover::Solid});
            }
            run = {};
        };
        for (double x = 0; x < whole.width; x += CELL_PIXELS) {
            const Rect cell = whole.intersection({x, y, CELL_PIXELS, CELL_PIXELS});
            if (const Cover cover = coverOf(image, cell); cover != runCover) {
                // The finished run is stored under its old cover, so this comes before runCover
                // changes.
                endRun();
                runCover = cover;
            }
            run = run.united(cell);
        }
        // No change of cover closes the last run of a row, so it is closed here.
        endRun();
    }
    return patches;
}

// The largest solid patch, grown to the last opaque pixel around it.
Rect opaqueAreaOf(const Image& image, const std::vector<Patch>& patches) {
    const auto solidPixels = [](const Patch& patch) {
        return patch.isSolid ? patch.pixels.width * patch.pixels.height : 0;
    };
    const auto largest = std::ranges::max_element(patches, {}, solidPixels);
    // Patches that are not solid count as 0, so the maximum may still be one of them when there is
    // no solid patch.
    if (largest == patches.end() || !largest->isSolid) {
        return {};
    }
    auto left = static_cast<int>(largest->pixels.x);
    auto top = static_cast<int>(largest->pixels.y);
    auto right = static_cast<int>(largest->pixels.right());
    auto bottom = static_cast<int>(largest->pixels.bottom());
    const auto isOpaque = [&](int x, int y) { return image.at(x, y) >> 24 == 0xFF; };
    const auto isOpaqueColumn = [&](int x) {
        for (int y = top; y < bottom; ++y) {
            if (!isOpaque(x, y)) {
                return false;
            }
        }
        return true;
    };
    const auto isOpaqueRow = [&](int y) {
        for (int x = left; x < right; ++x) {
            if (!isOpaque(x, y)) {
                return false;
            }
        }
        return true;
    };
    // Each step tests a whole side at the current size, so the rectangle stays opaque throughout.
    // If opaque pixels begin at x = 10, the first solid cell begins at 32 and `left` walks back to
    // 10.
    while (left > 0 && isOpaqueColumn(left - 1)) {
        --left;
    }
    while (right < image.width && isOpaqueColumn(right)) {
        ++right;
    }
    while (top > 0 && isOpaqueRow(top - 1)) {
        --top;
    }
    while (bottom < image.height && isOpaqueRow(bottom)) {
        ++bottom;
    }
    return {1.0 * left, 1.0 * top, 1.0 * (right - left), 1.0 * (bottom - top)};
}

// Where one axis of the art lies in its texture.
struct Span {
    // A coordinate c of the art lands on pixel c * density + offset.
    double density;
    double offset;
    int pixels;
};

Span spanOf(double start, double length, double density, bool isCropped) {
    // Rounding outwards and padding can add two pixels at each end, so the art itself gets at most
    // 4092 of the 4096.
    density = std::min(density, (MAX_SIDE_PIXELS - 2 * (PADDING_PIXELS + 1)) / length);
    if (isCropped) {
        // Cropped art fills its texture edge to edge without padding, so the density bends to a
        // whole count: 100 units at 1.333 become 133 pixels at 1.33.
        const double pixels = std::max(1.0, std::round(length * density));
        return {pixels / length, -start * pixels / length, static_cast<int>(pixels)};
    }
    // The art's origin falls on a whole pixel, so the parts of one drawing stay in register.
    const double first = std::floor(start * density) - PADDING_PIXELS;
    // A start of -2.5 and a length of 10 at density 1 run from -4 to 9: 13 pixels with an offset
    // of 4.
    const double last = std::ceil((start + length) * density) + PADDING_PIXELS;
    return {density, -first, static_cast<int>(last - first)};
}

Painting::Result rasterise(const Artwork& artwork, const Rect& bounds, Point density) {
    const Span across = spanOf(bounds.x, bounds.width, density.x, artwork.isCropped());
    const Span down = spanOf(bounds.y, bounds.height, density.y, artwork.isCropped());
    const Matrix toPixels{across.density, 0, 0, down.density, across.offset, down.offset};
    Image image(across.pixels, down.pixels);
    artwork.paint(image, toPixels);
    std::vector<Patch> patches = cutIntoPatches(image);
    const Rect opaque = opaqueAreaOf(image, patches);
    return {std::move(image), toPixels.inverted(), std::move(patches), opaque};
}

} // namespace

// The bounds are read here, on the constructing thread, and the task's own shared pointer keeps
// the artwork alive however late it is painted.
Painting::Painting(std::shared_ptr<const Artwork> artwork, Point density)
    : task([artwork, bounds = artwork->bounds(), density] { return rasterise(*artwork, bounds, density); }),
      result(task.get_future()) {}

void Painting::paint() {
    // Only the first caller sees the flag clear; running a packaged task twice would throw.
    if (!hasBegun.test_and_set()) {
        task();
    }
}

bool Painting::isFinished() const {
    // A wait of zero seconds only asks. It needs a valid future, so it must not follow take().
    return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Painting::Result Painting::take() {
    // Without this, get() would wait for ever on a painting that no thread had begun.
    paint();
    return result.get();
}

} // namespace zorvane
