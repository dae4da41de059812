/*
 * Keeps one entry for each pair of artwork and density, and takes it from a painting on the
 * workers, through pixels, to a texture. `order` creates the entry and queues the work;
 * `beginPicture`, `order` or `finish` later collects the result. While there is no renderer the
 * pixels wait in the entry, and the first `beginPicture` after `attach` turns them into textures.
 * A running picture number marks when an entry was last used, which decides what is dropped first.
 */
#include "platform/texture_cache.hpp"

#include "platform/platform_error.hpp"

#include <string>
#include <utility>

namespace zorvane {

namespace {

constexpr int BYTES_PER_PIXEL = 4;
// Checked before each upload, so the last one may overshoot. One texture of 512 by 512 pixels is
// exactly 1 MiB and ends the picture's share.
constexpr std::size_t UPLOAD_BYTES_A_PICTURE = 1 << 20; // of textures that nobody is waiting for
// Art wanted at density 2 may be shown from a texture of density 1, but not at density 3.
// Shrinking has no limit.
constexpr double MAX_STAND_IN_STRETCH = 2.01;

// The cast comes first so that the product is not worked out in `int`. An entry that has not been
// painted yet counts as 0 bytes.
std::size_t bytesOf(const Texture& texture) {
    return static_cast<std::size_t>(texture.width) * texture.height * BYTES_PER_PIXEL;
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t limitBytes)
    : renderer(renderer), limitBytes(limitBytes) {}

// The pixels become textures at the next picture. Made at once, before the renderer had drawn anything, they
// showed white.
void TextureCache::attach(SDL_Renderer* drawing) {
    renderer = drawing;
}

void TextureCache::beginPicture() {
    std::erase_if(entries, [](const auto& pair) { return pair.second.artwork.expired(); });
    if (renderer) {
        for (auto& [key, entry] : entries) {
            if (!entry.painting && !entry.texture.handle) {
                makeTexture(entry);
            }
        }
    }
    std::size_t uploaded = 0;
    std::size_t bytes = 0;
    for (auto& [key, entry] : entries) {
        if (entry.painting && uploaded < UPLOAD_BYTES_A_PICTURE && entry.painting->isFinished()) {
            upload(entry);
            uploaded += bytesOf(entry.texture);
        }
        bytes += bytesOf(entry.texture);
    }
    while (bytes > limitBytes) {
        // The loop runs only while some entry has bytes, so there is always an oldest one to find.
        const auto oldest =
            std::ranges::min_element(entries, {}, [](const auto& pair) { return pair.second.lastPicture; });
        // `picture` is raised only below, so it is still the number under which the last picture's
        // entries were marked. If even the oldest has it, all do.
        if (oldest->second.lastPicture == picture) {
            break; // what is on the screen stays, whatever it takes
        }
        bytes -= bytesOf(oldest->second.texture);
        entries.erase(oldest);
    }
    ++picture;
}

bool TextureCache::order(const std::shared_ptr<const Artwork>& artwork, Point density,
                         Workers::Urgency urgency) {
    Entry& entry = entries[{artwork.get(), density.x, density.y}];
    entry.lastPicture = picture;
    // True for an entry just made, whose weak pointer is empty, and for one left by dead art whose
    // address has been used again.
    const bool isNew = entry.artwork.expired();
    if (isNew) {
        entry.artwork = artwork;
        entry.painting = std::make_shared<Painting>(artwork, density);
    }
    if (entry.painting && urgency == Workers::Urgency::Now && entry.painting->isFinished()) {
        upload(entry);
    }
    // Urgent work is queued again even if it already waits at a lower urgency.
    if (entry.painting && (isNew || urgency == Workers::Urgency::Now)) {
        // The job holds the painting weakly, so dropping the entry turns a waiting job into
        // nothing.
        const auto paintIfStillWanted = [wanted = std::weak_ptr(entry.painting)] {
            if (const auto painting = wanted.lock()) {
                painting->paint();
            }
        };
        workers.add(paintIfStillWanted, urgency);
    }
    return !entry.painting;
}

void TextureCache::finish(const Artwork& artwork, Point density) {
    // `at` throws for a density that was not ordered.
    if (Entry& entry = entries.at({&artwork, density.x, density.y}); entry.painting) {
        upload(entry);
    }
}

const Texture* TextureCache::nearest(const Artwork& artwork, Point density) {
    Entry* best = nullptr;
    double leastMisfit = HUGE_VAL;
    // Keys sort by artwork first, so all densities of this one lie together from here on.
    for (auto each = entries.lower_bound({&artwork, 0, 0});
         each != entries.end() && std::get<0>(each->first) == &artwork; ++each) {
        const Point stretch{density.x / std::get<1>(each->first), density.y / std::get<2>(each->first)};
        // Logarithms make twice and half equally bad, about 0.69 each. An exact match scores 0 and
        // wins.
        const double misfit = std::abs(std::log(stretch.x)) + std::abs(std::log(stretch.y));
        if (!each->second.painting && std::max(stretch.x, stretch.y) < MAX_STAND_IN_STRETCH &&
            misfit < leastMisfit) {
            best = &each->second;
            leastMisfit = misfit;
        }
    }
    if (!best) {
        return nullptr;
    }
    best->lastPicture = picture;
    return &best->texture;
}

void TextureCache::upload(Entry& entry) const {
    // The entry must have a painting. Setting it to null is what tells `order` and `nearest` that
    // the texture can be used.
    auto [image, toArt, patches, opaque] = std::exchange(entry.painting, nullptr)->take();
    entry.texture = {{}, image.width, image.height, toArt, std::move(patches), opaque};
    entry.pixels = std::move(image);
    if (renderer) {
        makeTexture(entry);
    }
}

void TextureCache::makeTexture(Entry& entry) const {
    Texture& texture = entry.texture;
    texture.handle.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           texture.width, texture.height));
    // The pixels are still in the entry here, so a later `beginPicture` would try again.
    if (!texture.handle) {
        throw PlatformError(std::string("cannot make a texture: ") + SDL_GetError());
    }
    SDL_SetTextureScaleMode(texture.handle.get(), SDL_ScaleModeLinear);
    SDL_UpdateTexture(texture.handle.get(), nullptr, entry.pixels.pixels.data(),
                      texture.width * BYTES_PER_PIXEL);
    // Making it switches OpenGL's texturing off behind the back of SDL's drawing, which would then draw the
    // next textures as plain shapes. Binding it through SDL, and letting it go, puts both right.
    SDL_GL_BindTexture(texture.handle.get(), nullptr, nullptr);
    SDL_GL_UnbindTexture(texture.handle.get());
    // SDL has copied the pixels by now, so their memory can go.
    entry.pixels = {};
}

} // namespace zorvane
