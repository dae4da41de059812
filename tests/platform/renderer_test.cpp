#include "platform/device.hpp"
#include "platform/texture_cache.hpp"
#include "platform/window.hpp"
#include "support/child_process.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <tuple>

namespace zorvane {
namespace {

constexpr std::uint32_t RED = 0xFFFF0000;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;
constexpr std::uint32_t BLUE = 0xFF0000FF;

// A box of one colour, perhaps with a hole, that counts how often it is painted.
struct Swatch : Artwork {
    Swatch(Rect box, std::uint32_t pixel, bool isTile = false, Rect hole = {})
        : box(box), pixel(pixel), isTile(isTile), hole(hole) {}

    Rect bounds() const override { return box; }
    bool isCropped() const override { return isTile; }
    void paint(Image& image, const Matrix& toPixels) const override {
        ++paintings;
        const Matrix toArt = toPixels.inverted();
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Point point = toArt.apply(Point{x + 0.5, y + 0.5});
                image.pixels[y * image.width + x] = box.contains(point) && !hole.contains(point) ? pixel : 0;
            }
        }
    }

    Rect box;
    std::uint32_t pixel;
    bool isTile;
    Rect hole;
    mutable std::atomic<int> paintings = 0;
};

Quad placed(const std::shared_ptr<Swatch>& art, const Matrix& transform, double alpha = 1) {
    return {art, art->box, transform, 0xFFFFFF, alpha, {}};
}

Scene onWhite(std::vector<Quad> quads) {
    return {{0, 0, 768, 1024}, 0xFFFFFF, std::move(quads)};
}

TEST(Renderer, BlendsClipsAndKeepsEdgesSharp) {
    const auto red = std::make_shared<Swatch>(Rect{0, 0, 100, 100}, RED);
    const auto glass = std::make_shared<Swatch>(Rect{0, 0, 100, 100}, 0x80800000);
    const auto frame = std::make_shared<Swatch>(Rect{0, 0, 400, 400}, BLUE, false, Rect{100, 100, 200, 200});
    Quad clipped = placed(red, Matrix::translation(600, 0));
    clipped.clip = Rect{600, 0, 50, 100};
    // A clip of the square's own size, turned by 45 degrees about its middle, cuts off its corners.
    Quad cornersCut = placed(red, Matrix::translation(600, 200));
    const Matrix diamond =
        Matrix::translation(650, 250) * Matrix::rotation(45) * Matrix::translation(-50, -50);
    cornersCut.clip = diamond.apply(Rect{0, 0, 100, 100});
    cornersCut.turnedClip = TurnedClip{{0, 0, 100, 100}, diamond};
    const Image image = OffscreenWindow().capture(onWhite({
        placed(red, Matrix::translation(10.3, 10.3)),
        placed(red, Matrix::translation(200, 0), 0.5),
        placed(glass, Matrix::translation(400, 0)),
        clipped,
        cornersCut,
        {nullptr, {0, 200, 100, 100}, {}, 0x0000FF, 1, {}},
        placed(frame, Matrix::translation(0, 500)),
    }));

    EXPECT_EQ(image.at(9, 50), WHITE);
    EXPECT_EQ(image.at(10, 50), RED);
    for (const int halfCovered : {250, 450}) {
        EXPECT_EQ(image.at(halfCovered, 50) >> 16, 0xFFFFu);
        EXPECT_NEAR(image.at(halfCovered, 50) & 0xFF, 127, 1);
    }
    EXPECT_EQ(image.at(649, 50), RED);
    EXPECT_EQ(image.at(650, 50), WHITE);
    for (const auto& [x, y, colour] : {std::tuple{650, 250, RED},
                                       {650, 205, RED},
                                       {695, 250, RED},
                                       {605, 205, WHITE},
                                       {694, 294, WHITE},
                                       {606, 290, WHITE}}) {
        EXPECT_EQ(image.at(x, y), colour) << x << " " << y;
    }
    EXPECT_EQ(image.at(50, 250), BLUE);
    EXPECT_EQ(std::ranges::count(image.pixels, BLUE), 100 * 100 + 400 * 400 - 200 * 200);
}

TEST(Renderer, ScrollsTilesWithoutSeams) {
    Device::current().screenWidth = 500;
    Device::current().screenHeight = 667;
    const auto tile = std::make_shared<Swatch>(Rect{0, 0, 333, 1100}, RED, true);
    OffscreenWindow window;
    for (double scroll = 0; scroll < 3; scroll += 0.37) {
        std::vector<Quad> row;
        for (int i = 0; i < 3; ++i) {
            row.push_back(placed(tile, Matrix::translation(i * 333 - scroll, -20)));
        }
        const Image image = window.capture(onWhite(row));
        ASSERT_EQ(std::ranges::count(image.pixels, RED), 500 * 667) << scroll;
    }
}

TEST(Renderer, ShowsNewArtInEveryPicture) {
    OffscreenWindow window;
    for (const std::uint32_t color : {RED, BLUE, RED}) {
        const auto art = std::make_shared<Swatch>(Rect{0, 0, 100, 100}, color);
        EXPECT_EQ(window.capture(onWhite({placed(art, {})})).at(50, 50), color);
    }
}

TEST(Renderer, PaintsGrowingArtAtAFewSizesOnly) {
    const auto art = std::make_shared<Swatch>(Rect{0, 0, 100, 100}, RED);
    OffscreenWindow window;
    for (double scale = 0.6; scale < 1.6; scale += 0.05) {
        window.capture(onWhite({placed(art, Matrix::rotation(scale * 10) * Matrix::scaling(scale, scale))}));
    }
    EXPECT_EQ(art->paintings, 2);
}

// Art hidden behind opaque art is left out of the picture. Wherever the art in front lets it through, by a
// hole, translucency, a turned clip or its own edge, the art behind shows there.
TEST(Renderer, DrawsArtBehindWhereverTheArtInFrontLetsItThrough) {
    const auto cover = std::make_shared<Swatch>(Rect{0, 0, 400, 400}, BLUE);
    const auto frame = std::make_shared<Swatch>(Rect{0, 0, 400, 400}, BLUE, false, Rect{150, 150, 100, 100});
    Quad turned = placed(cover, Matrix::translation(50, 50));
    const Matrix diamond =
        Matrix::translation(250, 250) * Matrix::rotation(45) * Matrix::translation(-200, -200);
    turned.clip = diamond.apply(Rect{0, 0, 400, 400});
    turned.turnedClip = TurnedClip{{0, 0, 400, 400}, diamond};
    struct Case {
        const char* front;
        Quad quad;
        Point probe;
        bool showsBehind;
    };
    const Case cases[] = {
        {"all over it", placed(cover, Matrix::translation(50, 50)), {250, 250}, false},
        {"with a hole", placed(frame, Matrix::translation(50, 50)), {250, 250}, true},
        {"translucent", placed(cover, Matrix::translation(50, 50), 0.5), {250, 250}, true},
        {"turned clip", turned, {105, 105}, true},
        {"beside it", placed(cover, Matrix::translation(150, 150)), {120, 120}, true},
    };
    OffscreenWindow window;
    for (const auto& [front, quad, probe, showsBehind] : cases) {
        const auto behind = std::make_shared<Swatch>(Rect{0, 0, 300, 300}, RED);
        const Image image = window.capture(onWhite({placed(behind, Matrix::translation(100, 100)), quad}));
        const std::uint32_t pixel = image.at(static_cast<int>(probe.x), static_cast<int>(probe.y));
        const bool isReddened = (pixel >> 16 & 0xFF) > 0 && (pixel >> 8 & 0xFF) == 0; // not white, not blue
        EXPECT_EQ(isReddened, showsBehind) << front;
    }
}

// The window's first picture is built and painted on another thread while the window opens, and is only
// uploaded once it is up: it shows the same, and nothing is painted twice.
TEST(Renderer, PaintsTheFirstPictureWhileTheWindowOpens) {
    struct Art {
        std::shared_ptr<Swatch> backdrop = std::make_shared<Swatch>(Rect{0, 0, 768, 1024}, BLUE);
        std::shared_ptr<Swatch> frame =
            std::make_shared<Swatch>(Rect{0, 0, 300, 300}, RED, false, Rect{100, 100, 100, 100});
        Scene scene = onWhite({placed(backdrop, {}), placed(frame, Matrix::translation(200, 300), 0.5)});
    };
    const Art once;
    const Image expected = OffscreenWindow().capture(once.scene);

    const Art ahead;
    std::thread::id builder;
    OffscreenWindow window([&] {
        builder = std::this_thread::get_id();
        return ahead.scene;
    });
    EXPECT_NE(builder, std::this_thread::get_id());
    EXPECT_EQ(ahead.frame->paintings, 1); // before the window was up

    EXPECT_EQ(window.capture(ahead.scene), expected);
    EXPECT_EQ(ahead.backdrop->paintings, 1);
    EXPECT_EQ(ahead.frame->paintings, 1);
}

class Textures : public testing::Test {
protected:
    static auto swatch() { return std::make_shared<Swatch>(Rect{0, 0, 10, 10}, RED, true); }

    SdlHandle<SDL_Surface, SDL_FreeSurface> surface{SDL_CreateRGBSurface(0, 8, 8, 32, 0, 0, 0, 0)};
    SdlHandle<SDL_Renderer, SDL_DestroyRenderer> renderer{SDL_CreateSoftwareRenderer(surface.get())};
};

TEST_F(Textures, ACloseSizeStandsInOnlyUntilTheRightOneIsPainted) {
    TextureCache cache(renderer.get(), 1 << 20);
    const auto art = swatch();
    cache.order(art, {1, 1}, Workers::Urgency::Now);
    cache.finish(*art, {1, 1});

    EXPECT_EQ(cache.nearest(*art, {4, 4}), nullptr);
    cache.order(art, {2, 2}, Workers::Urgency::Later);
    EXPECT_EQ(cache.nearest(*art, {2, 2})->width, 10);
    EXPECT_TRUE(eventually([&] {
        cache.beginPicture();
        return cache.nearest(*art, {2, 2})->width == 20;
    }));
    EXPECT_EQ(art->paintings, 2);
}

TEST_F(Textures, TheLongestUnusedAreDroppedBeyondTheLimit) {
    TextureCache cache(renderer.get(), 2 * 10 * 10 * 4);
    const auto often = swatch(), seldom = swatch(), late = swatch();

    for (const auto& art : {often, seldom, often, late, often, seldom}) {
        if (!cache.order(art, {1, 1}, Workers::Urgency::Now)) {
            cache.finish(*art, {1, 1});
        }
        cache.beginPicture();
    }
    EXPECT_EQ(often->paintings, 1);
    EXPECT_EQ(seldom->paintings, 2);
}

} // namespace
} // namespace zorvane
