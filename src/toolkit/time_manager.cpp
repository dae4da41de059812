#include "toolkit/time_manager.hpp"

#include "toolkit/date_getter.hpp"

#include <cstdlib>

namespace zorvane::TimeManager {

DayChange isNewDay(int savedDay, int savedMonth, const LocalDate& today) {
    if (savedDay == today.day && savedMonth == today.month) {
        return SAME_DAY;
    }
    return std::abs(today.day - savedDay) == 1 || today.day == 1 ? NEXT_DAY : NEW_DAY;
}

std::optional<TimeRemaining> getTimeRemaining(Date since, int hours, int minutes) {
    // Unsigned, so that a start later than the fetched date (the year has turned) counts as long ago.
    const std::chrono::milliseconds elapsed(
        static_cast<std::uint32_t>((DateGetter::lastFetchedDate.value() - since).count()));
    const auto period = std::chrono::hours(hours) + std::chrono::minutes(minutes);
    if (period < elapsed) {
        return std::nullopt;
    }
    const int seconds = static_cast<int>(std::chrono::floor<std::chrono::seconds>(period - elapsed).count());
    return TimeRemaining{seconds / 3600, seconds / 60 % 60, seconds % 60};
}

int getSecondsLeft(std::optional<Date> since, int hours) {
    // Internet dates carry no true year, so in January a start in December would lie in the future.
    constexpr int DECEMBER = 12;
    if (!since || (LocalDate::of(*since).month == DECEMBER &&
                   LocalDate::of(DateGetter::lastFetchedDate.value()).month != DECEMBER)) {
        return 0;
    }
    const TimeRemaining left = getTimeRemaining(*since, hours, 0).value_or(TimeRemaining{});
    return left.hours * 3600 + left.minutes * 60 + left.seconds;
}

} // namespace zorvane::TimeManager
