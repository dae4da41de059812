#include "platform/renderer.hpp"

#include "platform/driver_leaks.hpp"
#include "platform/platform_error.hpp"

#include <array>
#include <string>
#include <utility>

namespace zorvane {

namespace {

constexpr std::size_t TEXTURE_LIMIT_BYTES = 128 << 20;

// Art is rasterised at a few sizes only, so that something that grows or pulses is not painted anew for
// every picture. It is stretched this much before the next size is taken.
constexpr std::array SIZE_STEPS{0.125, 0.25, 0.5, 1.0, 1.5, 2.0, 3.0, 4.0};
constexpr double MAX_STRETCH = 1.12;

double sizeStep(double scale) {
    const auto step = std::ranges::lower_bound(SIZE_STEPS, scale / MAX_STRETCH);
    return step == SIZE_STEPS.end() ? SIZE_STEPS.back() : *step;
}

SDL_BlendMode premultipliedBlending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Color premultiplied(Color color, double alpha) {
    const auto channel = [&](Color level) {
        return static_cast<Uint8>(std::lround((level & 0xFF) * std::clamp(alpha, 0.0, 1.0)));
    };
    return {channel(color >> 16), channel(color >> 8), channel(color), channel(0xFF)};
}

bool isPixelForPixel(const Matrix& m) {
    constexpr double TOLERANCE = 1e-4;
    return std::abs(std::abs(m.a) - 1) + std::abs(m.b) + std::abs(m.c) + std::abs(std::abs(m.d) - 1) <
           TOLERANCE;
}

} // namespace

Drawing openDrawing(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Textured triangles need none of SDL's shaders, which take 8 MB and some time to compile.
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
    Drawing drawing(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!drawing) {
        throw PlatformError(std::string("cannot draw without OpenGL: ") + SDL_GetError());
    }
    return drawing;
}

Matrix fitView(const Rect& view, int width, int height) {
    // A window's size is a whole number of pixels; a fraction of one is cut off rather than letterboxed.
    const double scale = std::min(width / view.width, (height + 1) / view.height);
    const double left = std::round((width - view.width * scale) / 2);
    const double bottom = std::floor((height + view.height * scale + 0.5) / 2);
    return {scale, 0, 0, scale, left - view.x * scale, bottom - view.bottom() * scale};
}

Renderer::Renderer(Drawing drawing)
    : renderer(std::move(drawing)), textures(renderer.get(), TEXTURE_LIMIT_BYTES) {}

Renderer::Renderer(Point pixels) : pixels(pixels), textures(nullptr, TEXTURE_LIMIT_BYTES) {}

void Renderer::attach(Drawing drawing) {
    renderer = std::move(drawing);
    textures.attach(renderer.get());
}

Point Renderer::outputSize() const {
    if (!renderer) {
        return pixels;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    return {1.0 * width, 1.0 * height};
}

Renderer::Quality Renderer::prepare(const Scene& scene, Quality least) {
    const Point size = outputSize();
    const Matrix fitted = fitView(scene.view, static_cast<int>(size.x), static_cast<int>(size.y));
    if (fitted.a != toPixels.a) {
        textures.clear();
    }
    toPixels = fitted;
    textures.beginPicture();

    // From the front, so that art hidden behind opaque art is not drawn, which spares a screen that a window
    // or the loading screen covers. The first picture does not wait for it either, nor for art on its way:
    // the loading screen shows at once, and what it covers is painted while it stays.
    covers.clear();
    viewPixels = toPixels.apply(scene.view);
    isHidden.assign(scene.quads.size(), false);
    const bool isFirst = isFirstPicture;
    std::vector<std::size_t> missing;
    // In the first picture, missing art across the whole view may hide all that lies behind it, which waits
    // until it is there.
    std::optional<std::size_t> blocker;
    Quality quality = Quality::Final;
    for (std::size_t i = scene.quads.size(); i-- > 0;) {
        const Quad& quad = scene.quads[i];
        isHidden[i] = quad.alpha <= 0 || isCovered(i, quad);
        if (!quad.artwork) {
            if (!isHidden[i]) {
                addCover(i, quad, nullptr);
            }
            continue;
        }
        const bool isAwaited = !isFirst || !isHidden[i];
        const auto urgency = isAwaited && !blocker ? Workers::Urgency::Now : Workers::Urgency::Later;
        if (textures.order(quad.artwork, densityOf(quad), urgency)) {
            if (!isHidden[i]) {
                addCover(i, quad, textures.nearest(*quad.artwork, densityOf(quad)));
            }
        } else if (const Texture* standIn = textures.nearest(*quad.artwork, densityOf(quad));
                   standIn && least == Quality::Draft && isAwaited) {
            quality = Quality::Draft;
            if (!isHidden[i]) {
                addCover(i, quad, standIn);
            }
        } else if (isAwaited) {
            missing.push_back(i);
            const Rect reach = reachOf(quad).inflated(0.5);
            if (isFirst && !blocker && quad.alpha >= 1 && reach.x <= viewPixels.x &&
                reach.y <= viewPixels.y && reach.right() >= viewPixels.right() &&
                reach.bottom() >= viewPixels.bottom()) {
                blocker = i;
            }
        }
    }
    const auto isTile = [](const Quad& quad) { return quad.artwork->isCropped(); };
    std::vector<const Quad*> upcomingTiles;
    for (const Quad& quad : scene.upcoming) {
        textures.order(quad.artwork, densityOf(quad), Workers::Urgency::Later);
        if (isTile(quad)) {
            upcomingTiles.push_back(&quad);
        }
    }
    // The workers start on the latest order and this thread on the earliest, and they meet in the middle.
    bool hasNewBackdrop = false;
    for (auto each = missing.begin(); each != missing.end(); ++each) {
        const Quad& quad = scene.quads[*each];
        isHidden[*each] = isHidden[*each] || isCovered(*each, quad);
        if (isFirst && isHidden[*each]) {
            continue;
        }
        if (blocker && *each < *blocker) {
            blocker.reset(); // it hides this one only in part, so the workers can start on the rest
            for (auto rest = each; rest != missing.end(); ++rest) {
                const Quad& behind = scene.quads[*rest];
                if (!isCovered(*rest, behind)) {
                    textures.order(behind.artwork, densityOf(behind), Workers::Urgency::Now);
                }
            }
        }
        textures.finish(*quad.artwork, densityOf(quad));
        if (!isHidden[*each]) {
            addCover(*each, quad, textures.nearest(*quad.artwork, densityOf(quad)));
        }
        hasNewBackdrop = hasNewBackdrop || isTile(quad);
    }
    // A new backdrop means a change of screen, which is the time to wait for its neighbouring tiles too: each
    // takes most of a tick to upload.
    if (hasNewBackdrop && !isFirst) {
        for (const Quad* quad : upcomingTiles) {
            textures.finish(*quad->artwork, densityOf(*quad));
        }
    }
    if (hasNewBackdrop) {
        Workers::returnFreedMemory();
    }
    return quality;
}

void Renderer::draw(const Scene& scene) {
    isFirstPicture = false;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    const bool hasMargins = toPixels.apply(scene.view).inflated(1).width < width ||
                            toPixels.apply(scene.view).inflated(1).height < height;
    const SDL_Color cleared = premultiplied(hasMargins ? 0 : scene.background, 1);
    SDL_SetRenderDrawColor(renderer.get(), cleared.r, cleared.g, cleared.b, cleared.a);
    SDL_RenderClear(renderer.get());
    clipTo(scene.view);
    if (hasMargins) {
        drawRectangle({nullptr, scene.view, {}, scene.background, 1, {}});
    }

    for (std::size_t i = 0; i < scene.quads.size(); ++i) {
        const Quad& quad = scene.quads[i];
        const Rect visible = quad.clip ? quad.clip->intersection(scene.view) : scene.view;
        if (quad.alpha <= 0 || (i < isHidden.size() && isHidden[i]) ||
            !visible.intersects(quad.transform.apply(quad.bounds))) {
            continue;
        }
        clipTo(visible);
        if (quad.artwork) {
            drawArtwork(quad);
        } else {
            drawRectangle(quad);
        }
    }
}

Image Renderer::readBack() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    Image image(width, height);
    const IgnoredDriverLeaks whileItDraws;
    if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(),
                             width * static_cast<int>(sizeof image.pixels[0])) != 0) {
        throw PlatformError(std::string("cannot read the picture back: ") + SDL_GetError());
    }
    for (std::uint32_t& pixel : image.pixels) {
        pixel |= 0xFF000000;
    }
    return image;
}

void Renderer::present() {
    const IgnoredDriverLeaks whileItDraws;
    SDL_RenderPresent(renderer.get());
}

Point Renderer::densityOf(const Quad& quad) const {
    const Matrix& own = quad.transform;
    return Point{sizeStep(std::hypot(own.a, own.b)), sizeStep(std::hypot(own.c, own.d))} * toPixels.a;
}

// Where a quad may leave pixels, with room for smoothing and the edge of its texture.
Rect Renderer::reachOf(const Quad& quad) const {
    constexpr double MARGIN_PIXELS = 3;
    const Rect reach =
        toPixels.apply(quad.transform.apply(quad.bounds)).inflated(MARGIN_PIXELS).intersection(viewPixels);
    return quad.clip ? reach.intersection(toPixels.apply(*quad.clip).inflated(1)) : reach;
}

bool Renderer::isCovered(std::size_t quad, const Quad& drawn) const {
    const Rect reach = reachOf(drawn);
    return std::ranges::any_of(covers, [&](const Cover& cover) {
        return cover.quad > quad && reach.x >= cover.pixels.x && reach.y >= cover.pixels.y &&
               reach.right() <= cover.pixels.right() && reach.bottom() <= cover.pixels.bottom();
    });
}

void Renderer::addCover(std::size_t quad, const Quad& drawn, const Texture* texture) {
    constexpr double LEAST_SIDE_PIXELS = 64; // smaller ones hide too little to be worth checking
    if (drawn.alpha < 1 || drawn.turnedClip || (drawn.artwork && (!texture || texture->opaque.isEmpty()))) {
        return;
    }
    const Matrix placement = toPixels * drawn.transform * (texture ? texture->toArt : Matrix{});
    if (placement.b != 0 || placement.c != 0) {
        return;
    }
    // Smoothing blends a pixel with its neighbours, which at the edge of what is opaque may not be.
    // Nothing is drawn beyond the view, so there it needs no fringe.
    const double fringe = texture ? 1 + std::max({1.0, std::abs(placement.a), std::abs(placement.d)}) : 1;
    const Rect whole = placement.apply(texture ? texture->opaque : drawn.bounds);
    const auto inward = [&](double side, double viewSide, double towardsInside) {
        return (side - viewSide) * towardsInside <= 0 ? viewSide : side + fringe * towardsInside;
    };
    const double left = inward(whole.x, viewPixels.x, 1);
    const double top = inward(whole.y, viewPixels.y, 1);
    Rect pixels{left, top, inward(whole.right(), viewPixels.right(), -1) - left,
                inward(whole.bottom(), viewPixels.bottom(), -1) - top};
    if (drawn.clip) {
        pixels = pixels.intersection(toPixels.apply(*drawn.clip).inflated(-1));
    }
    if (pixels.width >= LEAST_SIDE_PIXELS && pixels.height >= LEAST_SIDE_PIXELS) {
        covers.push_back({pixels, quad});
    }
}

void Renderer::drawRectangle(const Quad& quad) {
    addCorners(quad.bounds, toPixels * quad.transform, premultiplied(quad.color, quad.alpha), {1, 1},
               outlineOf(quad));
    flush(nullptr, quad.alpha >= 1);
}

void Renderer::drawArtwork(const Quad& quad) {
    const Texture& texture = *textures.nearest(*quad.artwork, densityOf(quad));
    Matrix placement = toPixels * quad.transform * texture.toArt;
    if (!quad.artwork->isCropped() && isPixelForPixel(placement)) {
        placement.tx = std::floor(placement.tx + 0.5);
        placement.ty = std::floor(placement.ty + 0.5);
    }

    const SDL_Color color = premultiplied(quad.color, quad.alpha);
    const auto outline = outlineOf(quad);
    for (const bool isSolid : {true, false}) {
        for (const Patch& patch : texture.patches) {
            if (patch.isSolid == isSolid) {
                addCorners(patch.pixels, placement, color, {1.0 * texture.width, 1.0 * texture.height},
                           outline);
            }
        }
        flush(texture.handle.get(), isSolid && quad.alpha >= 1);
    }
}

void Renderer::clipTo(const Rect& points) {
    const Rect area = toPixels.apply(points);
    const auto whole = [](double pixels) { return static_cast<int>(std::lround(pixels)); };
    const SDL_Rect scissor{whole(area.x), whole(area.y), whole(area.right()) - whole(area.x),
                           whole(area.bottom()) - whole(area.y)};
    SDL_RenderSetClipRect(renderer.get(), &scissor);
}

std::optional<std::array<Point, 4>> Renderer::outlineOf(const Quad& quad) const {
    if (!quad.turnedClip) {
        return std::nullopt;
    }
    const Rect& area = quad.turnedClip->area;
    const Matrix toScreen = toPixels * quad.turnedClip->toDesign;
    return std::array{toScreen.apply(Point{area.x, area.y}), toScreen.apply(Point{area.right(), area.y}),
                      toScreen.apply(Point{area.right(), area.bottom()}),
                      toScreen.apply(Point{area.x, area.bottom()})};
}

void Renderer::addCorners(const Rect& rectangle, const Matrix& transform, SDL_Color color, Point textureSize,
                          const std::optional<std::array<Point, 4>>& outline) {
    const auto addVertex = [&](Point corner) {
        const Point pixel = transform.apply(corner);
        vertices.push_back(
            {{static_cast<float>(pixel.x), static_cast<float>(pixel.y)},
             color,
             {static_cast<float>(corner.x / textureSize.x), static_cast<float>(corner.y / textureSize.y)}});
    };
    const Point topLeft{rectangle.x, rectangle.y};
    const Point topRight{rectangle.right(), rectangle.y};
    const Point bottomLeft{rectangle.x, rectangle.bottom()};
    const Point bottomRight{rectangle.right(), rectangle.bottom()};
    if (!outline) {
        for (const Point corner : {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft}) {
            addVertex(corner);
        }
        return;
    }
    if (transform.determinant() == 0) {
        return;
    }
    // The scissor cuts only upright boxes, so a turned clip cuts the rectangle itself: its outline, seen
    // in the rectangle's coordinates, is trimmed to the rectangle one side at a time, and drawn as a fan.
    const Matrix toRectangle = transform.inverted();
    std::vector<Point> shape;
    for (const Point pixel : *outline) {
        shape.push_back(toRectangle.apply(pixel));
    }
    const auto trim = [&](auto isInside, auto crossing) {
        std::vector<Point> kept;
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const Point from = shape[i];
            const Point to = shape[(i + 1) % shape.size()];
            if (isInside(from)) {
                kept.push_back(from);
            }
            if (isInside(from) != isInside(to)) {
                kept.push_back(crossing(from, to));
            }
        }
        shape = std::move(kept);
    };
    const auto atX = [](double x) {
        return [x](Point from, Point to) {
            return Point{x, from.y + (to.y - from.y) * (x - from.x) / (to.x - from.x)};
        };
    };
    const auto atY = [](double y) {
        return [y](Point from, Point to) {
            return Point{from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y), y};
        };
    };
    trim([&](Point p) { return p.x >= rectangle.x; }, atX(rectangle.x));
    trim([&](Point p) { return p.x <= rectangle.right(); }, atX(rectangle.right()));
    trim([&](Point p) { return p.y >= rectangle.y; }, atY(rectangle.y));
    trim([&](Point p) { return p.y <= rectangle.bottom(); }, atY(rectangle.bottom()));
    for (std::size_t i = 2; i < shape.size(); ++i) {
        addVertex(shape[0]);
        addVertex(shape[i - 1]);
        addVertex(shape[i]);
    }
}

void Renderer::flush(SDL_Texture* texture, bool isSolid) {
    if (vertices.empty()) {
        return;
    }
    const SDL_BlendMode blending = isSolid ? SDL_BLENDMODE_NONE : premultipliedBlending();
    if (texture) {
        SDL_SetTextureBlendMode(texture, blending);
    } else {
        SDL_SetRenderDrawBlendMode(renderer.get(), blending);
    }
    SDL_RenderGeometry(renderer.get(), texture, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                       0);
    vertices.clear();
}

} // namespace zorvane
