// Text that the code sets. It is laid out when it is next drawn or measured, and only after a change.
#pragma once

#include "runtime/display_object.hpp"
#include "runtime/text_style.hpp"

namespace zorvane {

class TextLayout;

class TextField : public DisplayObject {
public:
    TextField(const TextStyle& style, std::string_view text);

    // Without mark-up.
    const std::string& text() const { return plain; }
    void setText(std::string_view text);
    void setText(int number) { setText(std::to_string(number)); }
    // Understands <b>, <br>, <font color="#rrggbb"> and entities; other tags are dropped.
    void setHtmlText(std::string_view html);
    // Recolours all but the stretches that the mark-up colours itself.
    void setTextColor(Color color);
    void setFontSize(double points);
    // The width at which it wraps or shrinks.
    void setLineWidth(double points);
    const TextStyle& style() const { return look; }
    int numLines() const;
    // The size that is left of the font once the text has shrunk to fit.
    double shownFontSize() const;
    bool hasEveryGlyph() const;

    // Makes outside text safe to put into mark-up.
    static std::string escape(std::string_view text);

private:
    const Quad* content() const override;
    const TextLayout& layout() const;

    TextStyle look;
    std::string plain;
    std::string markup; // Pango's
    mutable std::optional<Quad> quad;
};

} // namespace zorvane
