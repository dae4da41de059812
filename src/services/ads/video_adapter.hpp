// The base of the adapters that tell the application how a video ended.
#pragma once

#include "runtime/callback.hpp"
#include "services/ads/adapter.hpp"

namespace zorvane {

class VideoAdapter : public Adapter {
protected:
    VideoAdapter(Callback<> onVideoCompleted, Callback<> onVideoClosed)
        : onVideoCompleted(std::move(onVideoCompleted)), onVideoClosed(std::move(onVideoClosed)) {
        hasBanner = false;
    }

    Callback<> onVideoCompleted; // the player has earned the reward
    Callback<> onVideoClosed;    // a video has left the screen
};

} // namespace zorvane
