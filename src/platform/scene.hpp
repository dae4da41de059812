// One picture of the game as a flat list of quads: all that the renderer knows of the display tree.
#pragma once

#include "platform/geometry.hpp"
#include "platform/image.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace zorvane {

// Vector art that never changes and can be turned into pixels at any scale.
class Artwork {
public:
    virtual ~Artwork() = default;

    virtual Rect bounds() const = 0;
    // Cropped art fills its bounds to the very edge and must meet its neighbours without a seam.
    virtual bool isCropped() const { return false; }
    // Paints over the image; `toPixels` maps the art's own coordinates into it. Any thread may call it.
    virtual void paint(Image& image, const Matrix& toPixels) const = 0;
};

// A box that only lets through what lies within it, turned with the object that it belongs to.
struct TurnedClip {
    Rect area;       // in the object's own coordinates
    Matrix toDesign; // from those into design points

    bool operator==(const TurnedClip&) const = default;
};

struct Quad {
    std::shared_ptr<const Artwork> artwork; // none for a plain rectangle of `color`
    Rect bounds;                            // in the quad's own coordinates
    Matrix transform;                       // from those into design points
    Color color = 0xFFFFFF;
    double alpha = 1;
    std::optional<Rect> clip;               // in design points; around `turnedClip` when there is one
    std::optional<TurnedClip> turnedClip{}; // a clip that is turned or skewed on the screen

    bool operator==(const Quad&) const = default;
};

struct Scene {
    Rect view; // the design points that the window shows
    Color background = 0;
    std::vector<Quad> quads;      // back to front
    std::vector<Quad> upcoming{}; // hidden or just out of sight, and so worth painting in good time

    bool looksLike(const Scene& other) const {
        return view == other.view && background == other.background && quads == other.quads;
    }
};

} // namespace zorvane
