// Draws scenes into a window with the GPU.
#pragma once

#include "platform/scene.hpp"
#include "platform/sdl.hpp"
#include "platform/texture_cache.hpp"

#include <array>
#include <optional>

namespace zorvane {

// Maps `view` to the largest area of its shape in the middle of a surface.
Matrix fitView(const Rect& view, int width, int height);

using Drawing = SdlHandle<SDL_Renderer, SDL_DestroyRenderer>;

// OpenGL's drawing into a window, which takes a while to set up. Throws PlatformError when the machine has no
// accelerated drawing, not even an emulated one.
Drawing openDrawing(SDL_Window* window);

class Renderer {
public:
    explicit Renderer(SDL_Window* window) : Renderer(openDrawing(window)) {}
    explicit Renderer(Drawing drawing);
    // For a window of that many pixels that is still opening: `prepare` paints, and what it painted becomes
    // textures once the window's drawing is attached.
    explicit Renderer(Point pixels);
    void attach(Drawing drawing);

    // A draft may show art at another size than it should, while the right one is being painted.
    enum class Quality { Draft, Final };

    // Gets the scene's textures ready, to at least that quality, and answers the quality that they have.
    Quality prepare(const Scene& scene, Quality least);
    // The scene that was prepared last.
    void draw(const Scene& scene);
    // What was drawn, until it is presented.
    Image readBack() const;
    void present();
    // For when the driver has lost the textures.
    void forgetTextures() { textures.clear(); }

private:
    // Pixels of the window that a quad hides, and so nothing behind it needs painting or drawing there.
    struct Cover {
        Rect pixels;
        std::size_t quad;
    };

    Point outputSize() const;
    Point densityOf(const Quad& quad) const;
    Rect reachOf(const Quad& quad) const;
    bool isCovered(std::size_t quad, const Quad& drawn) const;
    void addCover(std::size_t quad, const Quad& drawn, const Texture* texture);
    void drawRectangle(const Quad& quad);
    void drawArtwork(const Quad& quad);
    void clipTo(const Rect& points);
    // The corners of a quad's turned clip, in pixels.
    std::optional<std::array<Point, 4>> outlineOf(const Quad& quad) const;
    // A rectangle as two triangles, or as only what of it lies within `outline`.
    void addCorners(const Rect& rectangle, const Matrix& transform, SDL_Color color, Point textureSize,
                    const std::optional<std::array<Point, 4>>& outline);
    void flush(SDL_Texture* texture, bool isSolid);

    Drawing renderer;
    Point pixels; // until the drawing is attached
    TextureCache textures;
    Matrix toPixels; // from design points
    Rect viewPixels;
    std::vector<Cover> covers;
    std::vector<bool> isHidden; // by quad of the scene prepared
    bool isFirstPicture = true;
    std::vector<SDL_Vertex> vertices;
};

} // namespace zorvane
