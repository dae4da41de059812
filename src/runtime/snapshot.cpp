/*
 * Draws display objects on the CPU with cairo and turns images into PNG or JPEG bytes. Both ways
 * of drawing flatten the object into quads, cut each to the image and either fill a colour or
 * print a painted stamp. The exact way paints the artwork anew on the final pixel grid; the mask
 * way scales a kept copy painted at one pixel a point. The kept copies are shared between calls.
 */
#include "runtime/snapshot.hpp"

#include "runtime/cairo_handles.hpp"

#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

#include <map>

namespace zorvane {

namespace {

constexpr std::size_t MAX_KEPT_MASKS = 256;

// An image and where its top left corner lies.
struct Stamp {
    Image image;
    Point corner;
};

Stamp rasterise(const Artwork& artwork, const Matrix& toPixels, const Rect& wanted) {
    // Rounded outwards: wanted from 10.3 to 14.6 gives a corner at 10 and 5 pixels, and the
    // painting is shifted so that the corner lands on pixel 0.
    const Point corner{std::floor(wanted.x), std::floor(wanted.y)};
    Stamp stamp{Image(static_cast<int>(std::ceil(wanted.right() - corner.x)),
                      static_cast<int>(std::ceil(wanted.bottom() - corner.y))),
                corner};
    artwork.paint(stamp.image, Matrix::translation(-corner.x, -corner.y) * toPixels);
    return stamp;
}

const Stamp& keptMask(const std::shared_ptr<const Artwork>& artwork) {
    // Holding the pointer as key keeps the artwork alive, so no other can turn up at its address.
    static std::map<std::shared_ptr<const Artwork>, Stamp> masks;
    if (const auto found = masks.find(artwork); found != masks.end()) {
        return found->second;
    }
    if (masks.size() >= MAX_KEPT_MASKS) {
        // Ends every reference handed out before, so a caller must be done with one mask before
        // asking for the next.
        masks.clear();
    }
    // The right side runs first, so a painting that throws leaves no blank entry behind.
    return masks[artwork] = rasterise(*artwork, {}, artwork->bounds());
}

// Within the box in pixels, and within the turned clip when there is one.
void clipTo(cairo_t* context, const Rect& within, const std::optional<TurnedClip>& turned) {
    cairo_rectangle(context, within.x, within.y, within.width, within.height);
    cairo_clip(context);
    if (turned) {
        transform(context, turned->toDesign);
        cairo_rectangle(context, turned->area.x, turned->area.y, turned->area.width, turned->area.height);
        // cairo has already turned the path into pixels, so the reset leaves it in place and gives
        // the caller a plain matrix to build on.
        cairo_identity_matrix(context);
        cairo_clip(context);
    }
}

void print(Image& image, const Stamp& stamp, const Matrix& toPixels, const Rect& within, double alpha,
           const std::optional<TurnedClip>& turned) {
    const Context context = contextOn(image);
    cairo_set_antialias(context.get(), CAIRO_ANTIALIAS_NONE); // tiles meet without a seam
    clipTo(context.get(), within, turned);
    transform(context.get(), toPixels);
    // cairo ties a source to the matrix in force when it is set, so this has to follow the
    // transform.
    cairo_set_source_surface(context.get(), surfaceOf(stamp.image).get(), stamp.corner.x, stamp.corner.y);
    cairo_pattern_set_filter(cairo_get_source(context.get()), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(context.get(), alpha);
}

void fill(Image& image, const Quad& quad, const Rect& within) {
    const Context context = contextOn(image);
    clipTo(context.get(), within, quad.turnedClip);
    transform(context.get(), quad.transform);
    cairo_rectangle(context.get(), quad.bounds.x, quad.bounds.y, quad.bounds.width, quad.bounds.height);
    setSource(context.get(), quad.color, quad.alpha);
    cairo_fill(context.get());
}

void drawQuads(Image& image, const DisplayObject& object, const Matrix& toPixels, bool isMask) {
    std::vector<Quad> quads;
    // The image's rectangle goes in as the outermost clip; *quad.clip below counts on it.
    object.draw(quads, toPixels, 1,
                Rect{0, 0, static_cast<double>(image.width), static_cast<double>(image.height)});
    for (const Quad& quad : quads) {
        // Soft edges may spill a pixel over the bounds, but a cropped artwork must end at its
        // crop.
        const double margin = quad.artwork && quad.artwork->isCropped() ? 0 : 1;
        const Rect area = quad.transform.apply(quad.bounds).inflated(margin).intersection(*quad.clip);
        if (area.isEmpty() || quad.transform.determinant() == 0) {
            continue;
        }
        if (!quad.artwork) {
            fill(image, quad, area);
        } else if (isMask) {
            print(image, keptMask(quad.artwork), quad.transform, area, quad.alpha, quad.turnedClip);
        } else {
            print(image, rasterise(*quad.artwork, quad.transform, area), {}, area, quad.alpha,
                  quad.turnedClip);
        }
    }
}

} // namespace

void drawInto(Image& image, const DisplayObject& object, const Matrix& toPixels) {
    drawQuads(image, object, toPixels, false);
}

void drawMaskInto(Image& image, const DisplayObject& object, const Matrix& toPixels) {
    drawQuads(image, object, toPixels, true);
}

std::string encodePng(const Image& image) {
    std::string bytes;
    const auto append = [](void* out, const unsigned char* data, unsigned length) {
        static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_write_to_png_stream(surfaceOf(image).get(), append, &bytes);
    return bytes;
}

std::string encodeJpeg(const Image& image, int quality) {
    jpeg_error_mgr errors{};
    jpeg_compress_struct encoder{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    const Handle<jpeg_compress_struct, jpeg_destroy_compress> encoderOwner(&encoder);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &bytes, &size);
    encoder.image_width = image.width;
    encoder.image_height = image.height;
    encoder.input_components = 4;
    // Each pixel is read as blue, green, red and a byte that is skipped, so transparency is not
    // stored.
    encoder.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, quality, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    while (encoder.next_scanline < encoder.image_height) {
        const std::uint32_t* pixels = &image.pixels[std::size_t{encoder.next_scanline} * image.width];
        auto* row = reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(pixels));
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    // libjpeg allocates the buffer itself and may replace it as it grows, so it gets its owner
    // only now that the address is final.
    const Handle<unsigned char, std::free> bytesOwner(bytes);
    return {reinterpret_cast<const char*>(bytes), size};
}

} // namespace zorvane
