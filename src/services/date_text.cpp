/*
 * Writes a date as local time with its UTC offset and reads such a text back to the same second.
 * Reading accepts any offset, so a text from another time zone still gives the right moment.
 */
#include "services/date_text.hpp"

#include <ctime>

namespace zorvane::DateText {

namespace {

constexpr int YEAR_ZERO = 1900; // of std::tm
constexpr int FIRST_YEAR = 1970;
constexpr int LAST_YEAR = 2200;

std::string format(const std::tm& date, const char* pattern) {
    char text[32];
    return {text, std::strftime(text, sizeof text, pattern, &date)};
}

} // namespace

std::string write(Date date) {
    const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(date).time_since_epoch().count();
    std::tm local{};
    localtime_r(&seconds, &local);
    // The day is added separately to avoid a leading zero: "Mar 7", not "Mar 07".
    return format(local, "%a %b ") + std::to_string(local.tm_mday) + format(local, " %H:%M:%S GMT%z %Y");
}

std::optional<Date> read(const std::string& text) {
    std::tm written{};
    // Parsing must stop exactly at the end, so trailing characters are refused along with a
    // mismatch, which returns null.
    if (strptime(text.c_str(), "%a %b %d %H:%M:%S GMT%z %Y", &written) != text.c_str() + text.size()) {
        return std::nullopt;
    }
    const int year = written.tm_year + YEAR_ZERO;
    // The calendar check catches dates such as 31 February.
    const auto day = std::chrono::year(year) / (written.tm_mon + 1) / written.tm_mday;
    if (!day.ok() || year < FIRST_YEAR || year > LAST_YEAR) {
        return std::nullopt;
    }
    // Subtracting the offset gives UTC: 18:05:09 at GMT-0300 has an offset of -10800 seconds and
    // becomes 21:05:09.
    return std::chrono::sys_days(day) + std::chrono::hours(written.tm_hour) +
           std::chrono::minutes(written.tm_min) + std::chrono::seconds(written.tm_sec - written.tm_gmtoff);
}

} // namespace zorvane::DateText
