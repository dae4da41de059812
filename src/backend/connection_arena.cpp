/*
 * Hands out blocks from aligned slabs, each cut into blocks of one size, and maps larger requests
 * directly. An allocation takes the first slab of its class with room, or else the spare one or a
 * new one. A block given back finds its slab by its address, and a slab left empty becomes the
 * spare or is unmapped. One lock guards the lists and all the slabs.
 */
#include "backend/connection_arena.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>
#include <utility>

namespace zorvane {

namespace {

constexpr std::size_t SLAB_BYTES = 64 * 1024;
constexpr std::size_t SMALLEST_BLOCK = 32;
constexpr std::size_t PAGE_BYTES = 4096;

// 1 to 32 bytes give class 0, 33 to 64 class 1 and 4096 class 7. 4097 bytes give 8, the first
// class without slabs.
int classOf(std::size_t bytes) {
    return std::countr_zero(std::bit_ceil(std::max(bytes, SMALLEST_BLOCK))) -
           std::countr_zero(SMALLEST_BLOCK);
}

std::size_t pagesFor(std::size_t bytes) {
    return (bytes + PAGE_BYTES - 1) / PAGE_BYTES * PAGE_BYTES;
}

// A slab aligned to its size, so that a block finds its slab from its address.
void* mapSlab() {
    // Twice the size has room for an aligned slab wherever it starts. From 0x11000, the slab is at
    // 0x20000, and 0xF000 bytes before it and 0x1000 after it are given back.
    void* mapped = mmap(nullptr, 2 * SLAB_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + SLAB_BYTES - 1) / SLAB_BYTES * SLAB_BYTES;
    if (aligned > start) {
        munmap(mapped, aligned - start);
    }
    munmap(reinterpret_cast<void*>(aligned + SLAB_BYTES), start + SLAB_BYTES - aligned);
    return reinterpret_cast<void*>(aligned);
}

} // namespace

// Lies at the start of the slab that it describes.
struct ConnectionArena::Slab {
    Slab* next = nullptr;
    Slab* previous = nullptr;
    void* free = nullptr;   // blocks given back, each holding the address of the next
    std::size_t carved = 0; // bytes of the slab handed out at least once, from its start
    std::size_t live = 0;   // blocks handed out and not given back
    std::size_t blockBytes = 0;
    int sizeClass = 0;
    bool listed = false; // in `withRoom`

    bool hasRoom() const { return free != nullptr || carved + blockBytes <= SLAB_BYTES; }
};

// The spare slabs are all that is left once every block has been given back, which must happen
// first.
ConnectionArena::~ConnectionArena() {
    for (Slab* slab : spare) {
        if (slab) {
            munmap(slab, SLAB_BYTES);
        }
    }
}

void* ConnectionArena::allocate(std::size_t bytes) {
    const int sizeClass = classOf(bytes);
    if (sizeClass >= CLASSES) {
        void* pages =
            mmap(nullptr, pagesFor(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) {
            throw std::bad_alloc();
        }
        return pages;
    }
    const std::scoped_lock lock(guard);
    Slab* slab = withRoom[sizeClass];
    if (!slab) {
        slab = spare[sizeClass] ? std::exchange(spare[sizeClass], nullptr) : new (mapSlab()) Slab;
        slab->blockBytes = SMALLEST_BLOCK << sizeClass;
        slab->sizeClass = sizeClass;
        // The first block starts after the header, at a multiple of its own size. Blocks of 4096
        // bytes start at 4096, so 15 fit.
        slab->carved =
            std::max(slab->blockBytes, (sizeof(Slab) + SMALLEST_BLOCK - 1) / SMALLEST_BLOCK * SMALLEST_BLOCK);
        slab->free = nullptr;
        slab->live = 0;
        slab->listed = true;
        slab->next = nullptr;
        slab->previous = nullptr;
        withRoom[sizeClass] = slab;
    }
    void* block = nullptr;
    if (slab->free) {
        block = slab->free;
        slab->free = *static_cast<void**>(block);
    } else {
        block = reinterpret_cast<char*>(slab) + slab->carved;
        slab->carved += slab->blockBytes;
    }
    ++slab->live;
    // A full slab leaves the list, of which it is the head. Nothing points to it until one of its
    // blocks comes back.
    if (!slab->hasRoom()) {
        withRoom[sizeClass] = slab->next;
        if (slab->next) {
            slab->next->previous = nullptr;
        }
        slab->next = nullptr;
        slab->listed = false;
    }
    return block;
}

void ConnectionArena::deallocate(void* block, std::size_t bytes) {
    // `bytes` must be what `allocate` was given, as it tells pages from slab blocks.
    if (classOf(bytes) >= CLASSES) {
        munmap(block, pagesFor(bytes));
        return;
    }
    const std::scoped_lock lock(guard);
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) / SLAB_BYTES * SLAB_BYTES);
    *static_cast<void**>(block) = slab->free;
    slab->free = block;
    --slab->live;
    // It was full, and has room again.
    if (!slab->listed) {
        slab->listed = true;
        slab->previous = nullptr;
        slab->next = withRoom[slab->sizeClass];
        if (slab->next) {
            slab->next->previous = slab;
        }
        withRoom[slab->sizeClass] = slab;
    }
    if (slab->live == 0) {
        release(slab);
    }
}

// Called with the lock held, for a slab that is in the list.
void ConnectionArena::release(Slab* slab) {
    (slab->previous ? slab->previous->next : withRoom[slab->sizeClass]) = slab->next;
    if (slab->next) {
        slab->next->previous = slab->previous;
    }
    slab->listed = false;
    if (!spare[slab->sizeClass]) {
        spare[slab->sizeClass] = slab;
        return;
    }
    munmap(slab, SLAB_BYTES);
}

} // namespace zorvane
