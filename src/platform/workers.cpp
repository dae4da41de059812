#include "platform/workers.hpp"

#include <malloc.h>

#include <algorithm>

namespace zorvane {

namespace {

constexpr unsigned MOST_THREADS = 4; // each has fonts of its own
// Each thread with a heap of its own would keep as much free as it ever freed. Sharing one, the painting
// threads, the game's building and OpenGL's set-up take turns at its lock, which slowed the first picture by
// a fifth; a second heap shares that out and holds no more than one does.
constexpr int HEAPS = 2;
constexpr int LARGE_BLOCK_BYTES = 1 << 20;
constexpr int SPARE_HEAP_BYTES = 2 << 20;

Workers* currentWorkers = nullptr;

} // namespace

Workers::Workers() {
    // Before the painting threads begin: the number of heaps is fixed when a thread first asks for one.
    mallopt(M_ARENA_MAX, HEAPS);
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
    mallopt(M_TRIM_THRESHOLD, SPARE_HEAP_BYTES);
    const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, MOST_THREADS);
    while (threads.size() < count) {
        threads.emplace_back([this](const std::stop_token& stop) { work(stop); });
    }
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
