/*
 * Asks a time service for the current date and keeps the answer in `lastFetchedDate`, which is set
 * before `onDone` runs. `parseReply` takes the day and month from the date text and the time from
 * separate fields. A reply that cannot be read is replaced by the device clock, while a failed
 * request leaves the earlier date in place and calls `onError`.
 */
#include "toolkit/date_getter.hpp"

#include "platform/http.hpp"
#include "platform/log.hpp"
#include "platform/settings.hpp"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

namespace zorvane::DateGetter {

namespace {

using Json = nlohmann::json;

constexpr char REQUEST_PATH[] = "/time/scripts/clock-8/time_request.php";
// The year in the reply is not read; every parsed date gets this one.
constexpr int FIXED_YEAR = 2015;
constexpr int LARGEST_NUMBER = 99; // days, hours, minutes and seconds have two digits
constexpr std::array MONTH_NAMES{"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

std::optional<int> numberIn(const Json& value) {
    // Stays at -1 for null, other types and empty text, so the range check at the end refuses
    // them.
    double number = -1;
    if (value.is_number()) {
        number = value;
    } else if (value.is_string()) {
        std::string digits = value;
        // A one-digit day arrives with a blank behind it, as in "7 ", and the whole text has to be
        // a number.
        digits.erase(digits.find_last_not_of(' ') + 1);
        const char* end = digits.data() + digits.size();
        if (std::from_chars(digits.data(), end, number).ptr != end) {
            return std::nullopt;
        }
    }
    return number >= 0 && number <= LARGEST_NUMBER ? std::optional(static_cast<int>(number)) : std::nullopt;
}

// The two characters after the last comma and its blank.
std::optional<int> dayIn(const std::string& date) {
    const std::size_t comma = date.rfind(',');
    if (comma == std::string::npos || comma + 2 >= date.size()) {
        return std::nullopt;
    }
    // "Friday, 7 March" yields "7 " and so 7; "Friday, 14 March" yields 14.
    return numberIn(date.substr(comma + 2, 2));
}

int monthIn(const std::string& date) {
    int month = MONTH_NAMES.size();
    // Searches from December down and stops at 1 without testing it, so text with no month name
    // counts as January.
    while (month > 1 && date.find(MONTH_NAMES[month - 1]) == std::string::npos) {
        --month;
    }
    return month;
}

} // namespace

std::optional<Date> parseReply(const std::string& body) {
    // With exceptions off, malformed text gives a value that is not an object. `reply` is not
    // const because `[]` then adds a missing key as null, which the checks below refuse.
    Json reply = Json::parse(body, nullptr, false);
    if (!reply.is_object() || !reply["date"].is_string()) {
        return std::nullopt;
    }
    const std::string date = reply["date"];
    const auto day = dayIn(date);
    const auto hours = numberIn(reply["hours"]);
    const auto minutes = numberIn(reply["minutes"]);
    const auto seconds = numberIn(reply["seconds"]);
    if (!day || !hours || !minutes || !seconds) {
        return std::nullopt;
    }
    return LocalDate{FIXED_YEAR, monthIn(date), *day, *hours, *minutes, *seconds}.toDate();
}

void fetch(Callback<> onDone, Callback<> onError) {
    const std::string url = Settings::current().timeServiceAddress() + REQUEST_PATH;
    Http::send({.url = url}, [onDone, onError](const Http::Reply& reply) {
        if (!reply.ok()) {
            onError();
            return;
        }
        lastFetchedDate = parseReply(reply.body);
        if (!lastFetchedDate) {
            Log::trace("[DATEGETTER] UNREADABLE REPLY, USING THE DEVICE CLOCK");
            lastFetchedDate = Clock::now();
        }
        onDone();
    });
}

} // namespace zorvane::DateGetter
