// The one source of time: the game's ticks, and the date, which scripted runs simulate.
#pragma once

#include <chrono>
#include <cstdint>

namespace zorvane {

inline constexpr int TICKS_PER_SECOND = 60;

using Date = std::chrono::sys_time<std::chrono::milliseconds>;

// A date as the device's time zone shows it.
struct LocalDate {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    static LocalDate of(Date date);
    Date toDate() const;
    bool operator==(const LocalDate&) const = default;
};

namespace Clock {

void advanceTick();
std::int64_t ticks();
// Game time since the start.
std::int64_t milliseconds();

// May be asked from any thread.
Date now();
// From here on the date is `date` plus the ticks that follow.
void simulate(Date date);

} // namespace Clock

} // namespace zorvane
