// Artwork turned into textures, on several threads, and kept within a memory limit.
#pragma once

#include "platform/painting.hpp"
#include "platform/sdl.hpp"
#include "platform/workers.hpp"

#include <cstdint>
#include <map>
#include <tuple>

namespace zorvane {

struct Texture {
    SdlHandle<SDL_Texture, SDL_DestroyTexture> handle;
    int width = 0;
    int height = 0;
    Matrix toArt; // from its pixels into the art's own coordinates
    std::vector<Patch> patches;
    Rect opaque; // of its pixels
};

// A density is the wanted pixels to a unit of the art, across and down.
class TextureCache {
public:
    // Without a renderer, finished paintings keep their pixels until `attach` gives them one.
    TextureCache(SDL_Renderer* renderer, std::size_t limitBytes);
    void attach(SDL_Renderer* renderer);

    // Takes in finished paintings. Drops the textures of art that is gone, then the longest unused until the
    // rest fit the limit.
    void beginPicture();
    // True when the texture is there. Otherwise the workers will paint it.
    bool order(const std::shared_ptr<const Artwork>& artwork, Point density, Workers::Urgency urgency);
    // Returns when a texture that was ordered is there.
    void finish(const Artwork& artwork, Point density);
    // The texture of that density, or else the closest that can stand in for it, or null. Valid for this
    // picture. Before `attach` it has no handle.
    const Texture* nearest(const Artwork& artwork, Point density);
    void clear() { entries.clear(); }

private:
    struct Entry {
        std::weak_ptr<const Artwork> artwork;
        std::shared_ptr<Painting> painting; // until it has become the texture
        Texture texture;
        Image pixels; // until there is a renderer to take them
        std::int64_t lastPicture = 0;
    };

    void upload(Entry& entry) const;
    void makeTexture(Entry& entry) const;

    SDL_Renderer* renderer;
    std::size_t limitBytes;
    std::int64_t picture = 0;
    std::map<std::tuple<const Artwork*, double, double>, Entry> entries;
    Workers workers;
};

} // namespace zorvane
