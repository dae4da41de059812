// Memory for the backend's connections, in slabs of pages of its own. A burst of connections leaves the
// threads' heaps in pieces that they keep; a slab whose blocks are all free goes back to the system whole.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>

namespace zorvane {

class ConnectionArena {
public:
    ConnectionArena() = default;
    ConnectionArena(const ConnectionArena&) = delete;
    ~ConnectionArena();

    void* allocate(std::size_t bytes);
    void deallocate(void* block, std::size_t bytes);

private:
    struct Slab;
    static constexpr int CLASSES = 8; // blocks of 32 bytes to 4 KiB; larger ones take pages of their own

    void release(Slab* slab);

    std::mutex guard;
    std::array<Slab*, CLASSES> withRoom{}; // the slabs of each class that have a free block
    std::array<Slab*, CLASSES> spare{};    // one empty slab a class, so that one connection does not map one
};

// An allocator for the standard containers and for the handlers of Asio.
template <class T>
class ArenaAllocator {
public:
    using value_type = T;

    explicit ArenaAllocator(ConnectionArena& arena) noexcept : arena(&arena) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena(other.arena) {}

    T* allocate(std::size_t count) { return static_cast<T*>(arena->allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { arena->deallocate(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const noexcept {
        return arena == other.arena;
    }

private:
    template <class U>
    friend class ArenaAllocator;
    ConnectionArena* arena;
};

} // namespace zorvane
