// Ownership of SDL's handles.
#pragma once

#include <SDL.h>

#include <memory>

namespace zorvane {

template <auto destroy>
struct SdlDeleter {
    void operator()(auto* handle) const { destroy(handle); }
};

template <class T, auto destroy>
using SdlHandle = std::unique_ptr<T, SdlDeleter<destroy>>;

} // namespace zorvane
