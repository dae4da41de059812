// Measures how fast a drag was going when the finger lifted.
#pragma once

#include "platform/clock.hpp"

namespace zorvane {

class SpeedSampler {
public:
    void restart(double position) { older = newer = {position, Clock::milliseconds()}; }

    void sample(double position) {
        if (Clock::milliseconds() - older.time > INTERVAL_MS) {
            older = newer;
            newer = {position, Clock::milliseconds()};
        }
    }

    // In points a second.
    double speedAt(double position) const {
        const auto elapsed = static_cast<double>(Clock::milliseconds() - older.time);
        return elapsed > 0 ? (position - older.position) * 1000 / elapsed : 0;
    }

private:
    static constexpr int INTERVAL_MS = 50;

    struct Sample {
        double position = 0;
        std::int64_t time = 0;
    };

    Sample older;
    Sample newer;
};

} // namespace zorvane
