// The server's workers: one thread for each connection being served, started when a connection finds none
// free and kept for the next. A thread waits as long as its client takes to send a request, so a fixed few
// would let a handful of slow clients hold up everybody else.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zorvane {

class WorkerPool : public httplib::TaskQueue {
public:
    // Past `limit` busy threads, connections wait their turn.
    explicit WorkerPool(std::size_t limit) : limit(limit) {}
    ~WorkerPool() override { shutdown(); }

    void enqueue(std::function<void()> job) override;
    // Serves what is waiting, then ends every thread.
    void shutdown() override;

    std::size_t threadCount();

private:
    void work();

    const std::size_t limit;
    std::mutex guard;
    std::condition_variable jobWaiting;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    std::size_t idle = 0;
    bool stopping = false;
};

} // namespace zorvane
