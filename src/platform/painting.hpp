// One artwork on its way to becoming pixels at one size. Whichever thread comes to it first paints it.
#pragma once

#include "platform/scene.hpp"

#include <atomic>
#include <future>

namespace zorvane {

// A part of an image that has something to show. Without a GPU every pixel drawn counts, so empty parts are
// left out and solid ones need no blending.
struct Patch {
    Rect pixels;
    bool isSolid = false;
};

class Painting {
public:
    struct Result {
        Image image;
        Matrix toArt; // from its pixels into the art's own coordinates
        std::vector<Patch> patches;
        Rect opaque; // pixels that hide whatever lies behind them, or none
    };

    // `density` is the wanted pixels to a unit of the art, across and down.
    Painting(std::shared_ptr<const Artwork> artwork, Point density);

    // Does nothing if another thread has begun.
    void paint();
    bool isFinished() const;
    // Paints or waits, as need be, and throws what the artwork threw. Only once.
    Result take();

private:
    std::atomic_flag hasBegun;
    std::packaged_task<Result()> task;
    std::future<Result> result;
};

} // namespace zorvane
