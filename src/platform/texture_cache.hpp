// Artwork turned into textures on first use, and kept within a memory limit.
#pragma once

#include "platform/scene.hpp"
#include "platform/sdl.hpp"

#include <cstdint>
#include <map>
#include <tuple>

namespace zorvane {

struct Texture {
    // A part of the texture that has something to show. Without a GPU every pixel drawn counts, so empty
    // parts are left out and solid ones need no blending.
    struct Patch {
        Rect pixels;
        bool isSolid = false;
    };

    SdlHandle<SDL_Texture, SDL_DestroyTexture> handle;
    int width = 0;
    int height = 0;
    Matrix toArt; // from its pixels into the art's own coordinates
    std::vector<Patch> patches;
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::size_t limitBytes);

    // `density` is the wanted pixels to a unit of the art, across and down. Valid until `endPicture`.
    const Texture& get(const std::shared_ptr<const Artwork>& artwork, Point density);
    // Drops the textures of art that is gone, then the longest unused until the rest fit the limit.
    void endPicture();
    void clear() { entries.clear(); }

private:
    struct Entry {
        std::weak_ptr<const Artwork> artwork;
        Texture texture;
        std::int64_t lastPicture = 0;
    };

    Texture rasterise(const Artwork& artwork, Point density) const;

    SDL_Renderer* renderer;
    std::size_t limitBytes;
    std::int64_t picture = 0;
    std::map<std::tuple<const Artwork*, double, double>, Entry> entries;
};

} // namespace zorvane
