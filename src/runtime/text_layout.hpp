// A text laid out by Pango in one style: the artwork behind a text field.
#pragma once

#include "platform/scene.hpp"
#include "runtime/cairo_handles.hpp"
#include "runtime/text_style.hpp"

#include <pango/pango.h>

#include <string>

namespace zorvane {

class TextLayout : public Artwork {
public:
    // Fields that show the same text in the same style share one layout, and so one texture.
    static std::shared_ptr<const TextLayout> of(const TextStyle& style, const std::string& markup);

    Rect bounds() const override { return area; }
    void paint(Image& image, const Matrix& toPixels) const override;
    int lineCount() const;
    int missingGlyphs() const;
    double shownSize() const { return style.size * toField.a; }

    TextLayout(const TextStyle& wanted, const std::string& markup);
    ~TextLayout() override;

private:
    double shrinkToFit();
    Rect logicalBox() const;

    TextStyle style; // in the layout's own coordinates
    Handle<PangoLayout> layout;
    Matrix toField; // from the layout's own coordinates
    Rect area;
};

} // namespace zorvane
