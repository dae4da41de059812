// A few threads for work that needs nothing of the game, such as painting art.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zorvane {

class Workers {
public:
    enum class Urgency { Now, Later };

    Workers();
    ~Workers();

    // Null while nothing draws, and so nothing is in a hurry.
    static Workers* current();
    // Gives the pages that the heap holds free back to the system. For a change of screen and the end of the
    // start, when much has just been freed: a few heaps serve every thread, and left to themselves they keep
    // what a screen freed in the gaps between what lives on, where it grows from screen to screen.
    static void returnFreedMemory();

    // Jobs that have not begun when the workers end are dropped.
    void add(std::function<void()> job, Urgency urgency);

private:
    void work(const std::stop_token& stop);

    std::mutex mutex;
    std::condition_variable_any hasJobs;
    std::deque<std::function<void()>> jobs;
    std::vector<std::jthread> threads;
};

} // namespace zorvane
