// A still drawing: a self-contained piece of SVG that librsvg measures and paints.
#pragma once

#include "platform/scene.hpp"

#include <string>

namespace zorvane {

class Picture : public Artwork {
public:
    // Equal drawings are one picture, and so one texture. `origin` names the art file in errors.
    static std::shared_ptr<const Picture> of(std::string source, std::optional<Rect> crop,
                                             std::string origin);

    Rect bounds() const override;
    bool isCropped() const override { return crop.has_value(); }
    void paint(Image& image, const Matrix& toPixels) const override;

    Picture(std::string source, std::optional<Rect> crop, std::string origin)
        : source(std::move(source)), crop(crop), origin(std::move(origin)) {}

private:
    Rect measureInk() const;
    Rect trimmed(const Rect& area) const;

    std::string source;
    std::optional<Rect> crop;
    std::string origin;
    mutable std::optional<Rect> knownBounds;
};

} // namespace zorvane
