/*
 * Compares the bounding boxes of two objects in a shared coordinate space and, if asked, draws
 * both into masks the size of the overlap and compares those pixel by pixel. The cheap box test
 * runs first, so objects that are apart never cost a mask.
 */
#include "toolkit/collider.hpp"

#include "runtime/snapshot.hpp"

namespace zorvane::Collider {

namespace {

Image alphaMap(const DisplayObject& object, const DisplayObject& space, const Rect& area) {
    Image image(static_cast<int>(std::ceil(area.width)), static_cast<int>(std::ceil(area.height)));
    // Read from the right: object to stage, stage to `space`, then a shift that puts the corner of
    // `area` at pixel 0, 0.
    drawMaskInto(image, object,
                 Matrix::translation(-area.x, -area.y) * space.stageTransform().inverted() *
                     object.stageTransform());
    return image;
}

} // namespace

Rect getCollisionRect(const DisplayObject& a, const DisplayObject& b, const DisplayObject& space,
                      bool pixelPrecise, double tolerance) {
    const Rect overlap = a.boundsIn(space).intersection(b.boundsIn(space));
    if (overlap.isEmpty() || !pixelPrecise) {
        return overlap;
    }
    const Image first = alphaMap(a, space, overlap);
    const Image second = alphaMap(b, space, overlap);
    // A tolerance of 0.5 gives 128, the top bit alone, so both opacities must be at least 128.
    const int threshold = std::max(1, static_cast<int>(std::lround(std::min(tolerance, 1.0) * 255)));
    Rect met;
    for (int y = 0; y < first.height; ++y) {
        for (int x = 0; x < first.width; ++x) {
            if ((first.alphaAt(x, y) & second.alphaAt(x, y) & threshold) == threshold) {
                // Grows a box around the matching pixels, so the result may also cover pixels that
                // do not match.
                met = met.united({overlap.x + x, overlap.y + y, 1, 1});
            }
        }
    }
    return met;
}

bool isPixelPerfectColliding(const DisplayObject& a, const DisplayObject& b, const DisplayObject& space,
                             bool pixelPrecise, double tolerance) {
    return !getCollisionRect(a, b, space, pixelPrecise, tolerance).isEmpty();
}

void prepare(const DisplayObject& object) {
    alphaMap(object, object, object.bounds());
}

} // namespace zorvane::Collider
