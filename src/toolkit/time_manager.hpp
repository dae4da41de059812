// The two questions of the timed rewards: is it another day, and how much of a wait is left?
#pragma once

#include "platform/clock.hpp"

#include <optional>

namespace zorvane::TimeManager {

enum DayChange { NEW_DAY, SAME_DAY, NEXT_DAY };

struct TimeRemaining {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    bool operator==(const TimeRemaining&) const = default;
};

// How `today` stands to a saved day and month. Years are not compared.
DayChange isNewDay(int savedDay, int savedMonth, const LocalDate& today);

// What is left, at the last fetched date, of a period that began at `since`; nothing once it is over.
// Call it only after a fetch has been answered.
std::optional<TimeRemaining> getTimeRemaining(Date since, int hours, int minutes);
// The same in seconds, for a countdown: 0 once it is over, when it never began, or when it began last year.
int getSecondsLeft(std::optional<Date> since, int hours);

} // namespace zorvane::TimeManager
