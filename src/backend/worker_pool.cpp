/*
 * Runs queued jobs on threads that are started on demand, up to a limit, and then wait for more.
 * One mutex guards the queue, the idle count and the stop flag, and is released while a job runs.
 */
#include "backend/worker_pool.hpp"

namespace zorvane {

void WorkerPool::enqueue(std::function<void()> job) {
    const std::scoped_lock lock(guard);
    jobs.push_back(std::move(job));
    // The new job is already counted: with one idle thread and an earlier job still queued, 1 < 2
    // starts another thread.
    if (idle >= jobs.size() || threads.size() >= limit) {
        jobWaiting.notify_one();
    } else {
        threads.emplace_back([this] { work(); });
    }
}

void WorkerPool::shutdown() {
    {
        const std::scoped_lock lock(guard);
        stopping = true;
    }
    jobWaiting.notify_all();
    for (std::thread& thread : threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

std::size_t WorkerPool::threadCount() {
    const std::scoped_lock lock(guard);
    return threads.size();
}

void WorkerPool::work() {
    std::unique_lock lock(guard);
    while (true) {
        ++idle;
        jobWaiting.wait(lock, [this] { return stopping || !jobs.empty(); });
        --idle;
        // The wait ends with an empty queue only when stopping, so queued jobs are finished first.
        if (jobs.empty()) {
            return;
        }
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace zorvane
