#include "platform/workers.hpp"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <latch>

namespace zorvane {

namespace {

constexpr unsigned MOST_THREADS = 4; // each has fonts of its own
// A heap keeps what was freed in it for its own threads. The threads that work through the start (the main
// one, opening the window and OpenGL; the game's building; the painting threads) took turns at the locks of
// two heaps, the main thread most of all. There is one for each of them now: a thread keeps the heap of its
// first request, a new one while there are fewer than these, so the painting threads ask before OpenGL's
// own threads begin, which then share the heaps with the rest.
constexpr int HEAPS = 1 + 1 + MOST_THREADS;
constexpr int LARGE_BLOCK_BYTES = 1 << 20; // blocks this large come from the system and go straight back
// What a heap keeps free at its top rather than give back. Through the start the painting threads free image
// after image in heaps of their own, and with 2 MiB spare in each that counted in the peak.
constexpr int SPARE_HEAP_BYTES = 128 << 10;

Workers* currentWorkers = nullptr;

} // namespace

Workers::Workers() {
    // Before the painting threads begin: the number of heaps is fixed when a thread first asks for one.
    mallopt(M_ARENA_MAX, HEAPS);
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
    mallopt(M_TRIM_THRESHOLD, SPARE_HEAP_BYTES);
    const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, MOST_THREADS);
    std::latch eachHasAHeap(count);
    while (threads.size() < count) {
        threads.emplace_back([this, &eachHasAHeap](const std::stop_token& stop) {
            void* volatile first = std::malloc(1); // not left out by the compiler
            std::free(first);
            eachHasAHeap.count_down();
            work(stop);
        });
    }
    eachHasAHeap.wait();
    currentWorkers = this;
}

Workers::~Workers() {
    currentWorkers = nullptr;
}

Workers* Workers::current() {
    return currentWorkers;
}

void Workers::returnFreedMemory() {
    malloc_trim(0);
}

void Workers::add(std::function<void()> job, Urgency urgency) {
    {
        const std::lock_guard lock(mutex);
        jobs.insert(urgency == Urgency::Now ? jobs.begin() : jobs.end(), std::move(job));
    }
    hasJobs.notify_one();
}

void Workers::work(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    while (hasJobs.wait(lock, stop, [&] { return !jobs.empty(); }) && !stop.stop_requested()) {
        const std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace zorvane
