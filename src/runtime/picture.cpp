/*
 * Shares equal SVG drawings and has librsvg measure and paint them. Picture::of hands out the
 * known picture, or makes one and offers its measuring to the workers. The bounds come from a
 * deferred future, so the first to wait for it, worker or caller, does the measuring and the
 * others get the same result. An uncropped drawing with a clip path is painted and its inked
 * pixels searched, so measuring may itself go through paint.
 */
#include "runtime/picture.hpp"

#include "runtime/art_error.hpp"
#include "runtime/art_file.hpp"
#include "runtime/cairo_handles.hpp"

#include <librsvg/rsvg.h>

#include <sstream>
#include <unordered_map>

namespace zorvane {

namespace {

constexpr double ROUGH_POINTS_A_PIXEL = 4;

void throwIfFailed(GError* error, const std::string& origin) {
    if (const Handle<GError, g_error_free> owned{error}) {
        throw ArtError(origin + ": " + owned->message);
    }
}

// librsvg's scratch surfaces are as large as the document, so each painting gets one of just the right size.
Handle<RsvgHandle> parse(const std::string& source, int width, int height, const Matrix& m,
                         const std::string& origin) {
    std::ostringstream text;
    // The usual six digits would turn an offset of 12345.678 into 12345.7.
    text.precision(10);
    text << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << width << R"(" height=")" << height
         << R"(">)"
         << "<style>" << ArtFile::sharedStyle() << "</style>"
         << R"(<g transform="matrix()" << m.a << ' ' << m.b << ' ' << m.c << ' ' << m.d << ' ' << m.tx << ' '
         << m.ty << ")\">" << source << "</g></svg>";
    const std::string_view document = text.view();
    GError* error = nullptr;
    Handle<RsvgHandle> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error));
    throwIfFailed(error, origin);
    return handle;
}

Rect onWholePoints(const Rect& area) {
    const double left = std::floor(area.x);
    const double top = std::floor(area.y);
    return {left, top, std::ceil(area.right()) - left, std::ceil(area.bottom()) - top};
}

} // namespace

std::shared_ptr<const Picture> Picture::of(std::string source, std::optional<Rect> crop, std::string origin) {
    static std::unordered_multimap<std::string_view, std::shared_ptr<const Picture>> known;
    // One source may be known under several crops. The origin is not compared, so errors name the
    // file that came first.
    for (auto [same, end] = known.equal_range(source); same != end; ++same) {
        if (same->second->crop == crop) {
            return same->second;
        }
    }
    auto picture = std::make_shared<const Picture>(std::move(source), crop, std::move(origin));
    // The key is a view into the picture's own source, which stays put because pictures are never
    // removed from known.
    known.emplace(picture->source, picture);
    picture->measureAhead(Workers::Urgency::Later);
    return picture;
}

Picture::Picture(std::string source, std::optional<Rect> crop, std::string origin)
    : source(std::move(source)), crop(crop), origin(std::move(origin)),
      area(std::async(std::launch::deferred, &Picture::measure, this)) {}

void Picture::measureAhead(Workers::Urgency urgency) const {
    if (Workers* workers = Workers::current(); workers && !isMeasuringBegun) {
        // wait, unlike get, does not throw here: a failed measuring is kept and thrown to whoever
        // asks for the bounds.
        workers->add([this] { area.wait(); }, urgency); // pictures last for the whole run
    }
}

Rect Picture::measure() const {
    isMeasuringBegun = true;
    const Rect ink = measureInk();
    if (crop) {
        // Empty ink is returned before rounding, which could stretch it to a whole point.
        // Otherwise ink from 1.2 to 4.2 becomes 1 to 5 and is then cut to the crop.
        return ink.isEmpty() ? ink : onWholePoints(ink).intersection(*crop);
    }
    // librsvg measures a clipped shape as if it were whole.
    return source.find("clip-path") == std::string::npos ? ink : trimmed(ink);
}

Rect Picture::measureInk() const {
    const RsvgRectangle viewport{0, 0, 1, 1};
    RsvgRectangle ink{};
    GError* error = nullptr;
    rsvg_handle_get_geometry_for_layer(parse(source, 1, 1, {}, origin).get(), nullptr, &viewport, &ink,
                                       nullptr, &error);
    throwIfFailed(error, origin);
    return {ink.x, ink.y, ink.width, ink.height};
}

// A rough look comes first, because the whole shapes may be far larger than what the clip path leaves.
Rect Picture::trimmed(const Rect& ink) const {
    // Widened by one rough pixel on each side, for edges too faint to show at this scale.
    const Rect rough = inkWithin(ink, ROUGH_POINTS_A_PIXEL).inflated(ROUGH_POINTS_A_PIXEL);
    return inkWithin(rough.intersection(ink), 1).intersection(ink);
}

Rect Picture::inkWithin(const Rect& box, double pointsAPixel) const {
    const Matrix shrink = Matrix::scaling(1 / pointsAPixel, 1 / pointsAPixel);
    const Rect whole = onWholePoints(shrink.apply(box));
    // For x from 8 to 20 at 4 points a pixel, whole runs from 2 to 5 and the image is 3 wide; an
    // inked pixel at 1 maps back to point 12.
    const Matrix toPixels = Matrix::translation(-whole.x, -whole.y) * shrink;
    Image image(static_cast<int>(whole.width), static_cast<int>(whole.height));
    paint(image, toPixels);
    Rect inked;
    for (int y = 0; y < image.height; ++y) {
        int left = 0;
        int right = image.width;
        while (left < right && image.at(left, y) == 0) {
            ++left;
        }
        while (left < right && image.at(right - 1, y) == 0) {
            --right;
        }
        inked = inked.united({1.0 * left, 1.0 * y, 1.0 * (right - left), 1});
    }
    return toPixels.inverted().apply(inked);
}

void Picture::paint(Image& image, const Matrix& toPixels) const {
    if (image.pixels.empty() || toPixels.determinant() == 0) {
        return;
    }
    // The document is as large as the image and the matrix sits inside it, so librsvg adds no
    // scaling of its own.
    const auto handle = parse(source, image.width, image.height, toPixels, origin);
    const RsvgRectangle viewport{0, 0, static_cast<double>(image.width), static_cast<double>(image.height)};
    GError* error = nullptr;
    rsvg_handle_render_document(handle.get(), contextOn(image).get(), &viewport, &error);
    throwIfFailed(error, origin);
}

} // namespace zorvane
