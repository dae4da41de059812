// A still drawing: a self-contained piece of SVG that librsvg measures and paints.
#pragma once

#include "platform/scene.hpp"
#include "platform/workers.hpp"

#include <atomic>
#include <future>
#include <string>

namespace zorvane {

class Picture : public Artwork {
public:
    // Equal drawings are one picture, and so one texture. `origin` names the art file in errors.
    static std::shared_ptr<const Picture> of(std::string source, std::optional<Rect> crop,
                                             std::string origin);

    Rect bounds() const override { return area.get(); }
    // Lets the workers find the bounds before they are asked for.
    void measureAhead(Workers::Urgency urgency) const;
    bool isCropped() const override { return crop.has_value(); }
    void paint(Image& image, const Matrix& toPixels) const override;

    Picture(std::string source, std::optional<Rect> crop, std::string origin);

private:
    Rect measure() const;
    Rect measureInk() const;
    Rect trimmed(const Rect& ink) const;
    Rect inkWithin(const Rect& box, double pointsAPixel) const;

    std::string source;
    std::optional<Rect> crop;
    std::string origin;
    std::shared_future<Rect> area; // measured once, by the first thread that wants it
    mutable std::atomic<bool> isMeasuringBegun = false;
};

} // namespace zorvane
