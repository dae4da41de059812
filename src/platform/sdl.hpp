// Ownership of SDL's handles, and the start of its parts.
#pragma once

#include <SDL.h>

#include <memory>
#include <mutex>

namespace zorvane {

// Held while one of SDL's parts starts or stops, which SDL does not guard: the sound starts on a thread of
// its own while the window opens.
inline std::mutex& sdlParts() {
    static std::mutex starting;
    return starting;
}

template <auto destroy>
struct SdlDeleter {
    void operator()(auto* handle) const { destroy(handle); }
};

template <class T, auto destroy>
using SdlHandle = std::unique_ptr<T, SdlDeleter<destroy>>;

} // namespace zorvane
