/*
 * Lays out marked-up text with Pango and paints it through cairo. Callers get a layout from
 * TextLayout::of, which shares one among equal styles and texts for as long as somebody holds it.
 * Each is built at one fixed size and shrunk to its box, and the matrix toField then brings it to
 * the wanted size and anchor. One mutex guards the work with Pango, and it is not recursive, so
 * the private helpers rely on the constructor's lock.
 */
#include "runtime/text_layout.hpp"

#include <pango/pangocairo.h>

#include <map>
#include <mutex>

namespace zorvane {

namespace {

constexpr double LAYOUT_SIZE = 48; // of every text, scaled afterwards: Pango loads a font anew for each size
constexpr double LINE_TIGHTENING = 0.12; // of the size: the font's own leading is too airy for a game
constexpr double SHRINK_STEP = 0.94;
// Below this the search for a fitting size gives up, and the text may overflow its box.
constexpr double LEAST_SCALE = 0.3;

// All layouts share their fonts, which only one thread at a time may use.
std::mutex fontsMutex;

// Unhinted, so that one layout holds at every scale.
PangoContext* sharedContext() {
    // Made on the first call, which must come with fontsMutex held.
    static const Handle<PangoContext> context = [] {
        Handle<PangoContext> created(pango_font_map_create_context(pango_cairo_font_map_get_default()));
        const Handle<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(created.get(), options.get());
        pango_context_set_round_glyph_positions(created.get(), false);
        return created;
    }();
    return context.get();
}

Rect toRect(const PangoRectangle& box) {
    return {pango_units_to_double(box.x), pango_units_to_double(box.y), pango_units_to_double(box.width),
            pango_units_to_double(box.height)};
}

// Lengths grow with the font, so proportions hold: at size 24 the scale is 2, and a width of 100
// becomes 200. The size must not be zero.
TextStyle atLayoutSize(TextStyle style) {
    const double scale = LAYOUT_SIZE / style.size;
    for (double* length : {&style.width, &style.height, &style.outlineWidth, &style.letterSpacing}) {
        *length *= scale;
    }
    style.size = LAYOUT_SIZE;
    return style;
}

// So that "T-Shirt" wraps as one word.
std::string joinedAtHyphens(std::string markup) {
    constexpr char WORD_JOINER[] = "\u2060";
    // The search goes on behind the hyphen just handled, so it is not found again.
    for (auto at = markup.find('-'); at != std::string::npos; at = markup.find('-', at + 1)) {
        markup.insert(at + 1, WORD_JOINER);
    }
    return markup;
}

} // namespace

// The map holds weak pointers, so it keeps no layout alive. It has no lock of its own, so calls
// must not overlap.
std::shared_ptr<const TextLayout> TextLayout::of(const TextStyle& style, const std::string& markup) {
    static std::map<std::pair<TextStyle, std::string>, std::weak_ptr<const TextLayout>> known;
    if (auto shared = known[{style, markup}].lock()) {
        return shared;
    }
    // Clears out dead entries on each miss, so the map does not grow with every text ever shown.
    std::erase_if(known, [](const auto& entry) { return entry.second.expired(); });
    auto created = std::make_shared<const TextLayout>(style, markup);
    known[{style, markup}] = created;
    return created;
}

TextLayout::TextLayout(const TextStyle& wanted, const std::string& markup) : style(atLayoutSize(wanted)) {
    const std::lock_guard lock(fontsMutex);
    layout.reset(pango_layout_new(sharedContext()));
    const Handle<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
    pango_font_description_set_family_static(font.get(), "Dosis");
    pango_font_description_set_weight(font.get(), static_cast<PangoWeight>(style.weight));
    // An absolute size does not depend on the context's resolution, unlike one in points.
    pango_font_description_set_absolute_size(font.get(), style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_spacing(layout.get(), pango_units_from_double(-LINE_TIGHTENING * style.size));
    const auto anchor = static_cast<int>(style.anchor); // 0 start, 1 middle, 2 end, as in Pango
    pango_layout_set_alignment(layout.get(), static_cast<PangoAlignment>(anchor));
    const std::string spacing = std::to_string(pango_units_from_double(style.letterSpacing));
    const std::string text = style.height > 0 ? joinedAtHyphens(markup) : markup;
    pango_layout_set_markup(layout.get(),
                            ("<span letter_spacing='" + spacing + "'>" + text + "</span>").c_str(), -1);

    // Must come before the box is measured, because fitting sets the width at which the lines
    // wrap. An unshrunk text of size 24 gets 0.5.
    const double scale = shrinkToFit() * wanted.size / LAYOUT_SIZE;
    const Rect box = logicalBox();
    // With a height the text is centred on the origin; otherwise its first baseline lies there.
    const double originY =
        style.height > 0 ? box.center().y : pango_units_to_double(pango_layout_get_baseline(layout.get()));
    // Anchor 0 puts the left edge at x 0, 1 the middle and 2 the right edge.
    toField = Matrix::scaling(scale, scale) * Matrix::translation(-box.x - box.width * anchor / 2, -originY);

    PangoRectangle ink;
    pango_layout_get_extents(layout.get(), &ink, nullptr);
    // Text without ink, such as blanks, keeps the default area. Otherwise half the outline is
    // added, as a stroke reaches that far beyond the letter's edge.
    if (ink.width > 0) {
        area = toField.apply(toRect(ink).inflated(style.outlineWidth / 2)).inflated(1);
    }
}

// Members are destroyed after this body, when the lock is already gone, so the layout is released
// here by hand.
TextLayout::~TextLayout() {
    const std::lock_guard lock(fontsMutex);
    layout.reset();
}

int TextLayout::lineCount() const {
    const std::lock_guard lock(fontsMutex);
    return pango_layout_get_line_count(layout.get());
}

int TextLayout::missingGlyphs() const {
    const std::lock_guard lock(fontsMutex);
    return pango_layout_get_unknown_glyphs_count(layout.get());
}

// Takes no lock: the caller must hold it, and locking again would hang.
Rect TextLayout::logicalBox() const {
    PangoRectangle box;
    pango_layout_get_extents(layout.get(), nullptr, &box);
    return toRect(box);
}

double TextLayout::shrinkToFit() {
    if (style.width <= 0) {
        return 1;
    }
    if (style.height <= 0) {
        // Without a height the text does not wrap, and one factor is enough: 240 wide with an
        // outline of 10 in a width of 200 gives 0.8. The factor is never above 1.
        return style.width / std::max(style.width, logicalBox().width + style.outlineWidth);
    }
    // The wrap width grows as the scale falls, so that the scaled lines still fill the wanted
    // width. Each try wraps anew, hence the search in steps of 1, 0.94, 0.8836 and so on.
    for (double scale = 1;; scale *= SHRINK_STEP) {
        pango_layout_set_width(layout.get(), pango_units_from_double(style.width / scale));
        const Rect box = logicalBox();
        // The width is checked too, since a word too long to wrap can stick out. The extra 1
        // allows for rounding.
        if ((box.height * scale <= style.height && box.width * scale <= style.width + 1) ||
            scale < LEAST_SCALE) {
            return scale;
        }
    }
}

void TextLayout::paint(Image& image, const Matrix& toPixels) const {
    const Context context = contextOn(image, toPixels * toField);
    // The whole outline goes down first, so that no letter's outline bites into its neighbour.
    if (style.outlineWidth > 0) {
        {
            const std::lock_guard lock(fontsMutex);
            // Only this call needs the fonts. The path then belongs to the context and can be
            // stroked without the lock.
            pango_cairo_layout_path(context.get(), layout.get());
        }
        setSource(context.get(), style.outlineColor);
        cairo_set_line_width(context.get(), style.outlineWidth);
        cairo_set_line_join(context.get(), CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(context.get());
    }
    // The fill covers the inner half of the outline, so it has to come second.
    setSource(context.get(), style.color);
    const std::lock_guard lock(fontsMutex);
    pango_cairo_show_layout(context.get(), layout.get());
}

} // namespace zorvane
