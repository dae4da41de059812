/*
 * Counts the game's ticks and answers the date, from the system's clock or, once simulated, from
 * the ticks. The state is three atomics, so other threads can ask while the count advances.
 */
#include "platform/clock.hpp"

#include <atomic>
#include <ctime>

namespace zorvane {

namespace {
using std::chrono::system_clock;

std::atomic<std::int64_t> tickCount = 0;
std::atomic<bool> isSimulated = false;
std::atomic<Date> dateAtTickZero;
} // namespace

LocalDate LocalDate::of(Date date) {
    const std::time_t time = system_clock::to_time_t(date);
    std::tm local{};
    localtime_r(&time, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

Date LocalDate::toDate() const {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hours;
    local.tm_min = minutes;
    local.tm_sec = seconds;
    // Lets mktime find out whether summer time holds on that day; the 0 from the initialiser would
    // claim that it does not.
    local.tm_isdst = -1;
    return Date(std::chrono::seconds(std::mktime(&local)));
}

void Clock::advanceTick() {
    ++tickCount;
}

std::int64_t Clock::ticks() {
    return tickCount;
}

std::int64_t Clock::milliseconds() {
    // Multiplied before dividing, so fractions do not pile up: 1 tick gives 16, 60 give 1000.
    return tickCount * 1000 / TICKS_PER_SECOND;
}

Date Clock::now() {
    if (isSimulated) {
        return dateAtTickZero.load() + std::chrono::milliseconds(milliseconds());
    }
    return std::chrono::floor<std::chrono::milliseconds>(system_clock::now());
}

void Clock::simulate(Date date) {
    // Stored before the flag, so a thread that sees the flag finds the date too. At tick 120 this
    // takes off 2000 ms, which now() adds back.
    dateAtTickZero = date - std::chrono::milliseconds(milliseconds());
    isSimulated = true;
}

} // namespace zorvane
