/*
 * Checks how saved days and periods compare with a date, how a reply of the time service is read,
 * and what a fetch leaves behind. The fetched date and the settings are shared state: a test sets
 * what it needs, and those that fetch put the settings back. `Http::drain` comes before the checks
 * on a fetch, so that its outcome is in by then.
 */
#include "platform/http.hpp"
#include "platform/settings.hpp"
#include "support/stub_server.hpp"
#include "toolkit/date_getter.hpp"
#include "toolkit/time_manager.hpp"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

using namespace std::chrono_literals;
using namespace TimeManager;

TEST(TimeManager, TellsTheNextDayFromAnyOtherNewDay) {
    EXPECT_EQ(isNewDay(20, 12, {2020, 12, 20}), SAME_DAY);
    EXPECT_EQ(isNewDay(20, 12, {2020, 12, 21}), NEXT_DAY);
    // One day apart counts in either direction, so a clock set back by a day gives the same
    // result.
    EXPECT_EQ(isNewDay(20, 12, {2020, 12, 19}), NEXT_DAY);
    EXPECT_EQ(isNewDay(20, 12, {2020, 12, 22}), NEW_DAY);
    // The same day number in another month is not the same day.
    EXPECT_EQ(isNewDay(20, 12, {2021, 1, 20}), NEW_DAY);
    // The 1st of the next month counts as the next day, though 17 days lie between.
    EXPECT_EQ(isNewDay(15, 3, {2021, 4, 1}), NEXT_DAY);
}

TEST(TimeManager, MeasuresAPeriodAtTheFetchedDate) {
    const Date now = LocalDate{2015, 6, 1, 12}.toDate();
    DateGetter::lastFetchedDate = now;
    // 2 h less 30 min 1.5 s leaves 1:29:58.5, and the half second is dropped.
    EXPECT_EQ(getTimeRemaining(now - 30min - 1500ms, 2, 0), (TimeRemaining{1, 29, 58}));
    // A period that ends exactly now still has a value, of zero. One that is over, or has yet to
    // start, has none.
    EXPECT_EQ(getTimeRemaining(now - 1h, 1, 0), TimeRemaining{});
    EXPECT_EQ(getTimeRemaining(now - 61min, 1, 0), std::nullopt);
    EXPECT_EQ(getTimeRemaining(now + 1s, 1, 0), std::nullopt);
}

TEST(DateGetter, ReadsAReplyIntoTheFixedYear) {
    using DateGetter::parseReply;
    EXPECT_EQ(parseReply(R"({"date": "Sunday, 20 December 2026", "hours": 13, "minutes": 5, "seconds": 9})"),
              (LocalDate{2015, 12, 20, 13, 5, 9}.toDate()));
    // An unknown month is read as January, and numbers may come as strings.
    EXPECT_EQ(
        parseReply(R"({"date": "Now, then, 5 Smarch", "hours": "07", "minutes": "0", "seconds": "59"})"),
        (LocalDate{2015, 1, 5, 7, 0, 59}.toDate()));
    // Each body fails in its own way: no JSON, no object, a date that is no string, times left
    // out, no day, a number with a tail, and one too large.
    for (const char* body : {"<html>", "[]", R"({"date": 5})", R"({"date": "Monday, 5 May"})",
                             R"({"date": "Monday,", "hours": 1, "minutes": 1, "seconds": 1})",
                             R"({"date": "Monday, 5 May", "hours": "1x", "minutes": 1, "seconds": 1})",
                             R"({"date": "Monday, 5 May", "hours": 1e99, "minutes": 1, "seconds": 1})"}) {
        EXPECT_EQ(parseReply(body), std::nullopt) << body;
    }
}

TEST(DateGetter, AFailedRequestKeepsTheLastDate) {
    Settings::current().timeServiceUrl = "http://127.0.0.1:1";
    DateGetter::lastFetchedDate = Date(1s);
    std::string calls;
    DateGetter::fetch([&] { calls += "done"; }, [&] { calls += "error"; });
    Http::drain();
    Settings::current() = {};
    EXPECT_EQ(calls, "error");
    EXPECT_EQ(DateGetter::lastFetchedDate, Date(1s));
}

TEST(DateGetter, AReplyThatOutlivesItsScreenOnlyKeepsTheDate) {
    struct Screen : Object {
        explicit Screen(int& calls) : calls(calls) {}
        void onDate() { ++calls; }
        int& calls;
    };
    StubServer server;
    server.answer(
        {.body = R"({"date": "Sunday, 20 December 2026", "hours": 13, "minutes": 5, "seconds": 9})"});
    Settings::current().timeServiceUrl = server.address();
    // Cleared so that a date left from before cannot satisfy the last check.
    DateGetter::lastFetchedDate.reset();
    int calls = 0;
    Ref<Screen> screen = make<Screen>(calls);
    // Both outcomes lead to the same method, so a count of zero shows that neither was called.
    DateGetter::fetch({screen.get(), &Screen::onDate}, {screen.get(), &Screen::onDate});
    // The fetch must not keep the screen alive. The counter lives outside it, so it can be read
    // once the screen is gone.
    screen = nullptr; // left before the reply came
    Http::drain();
    Settings::current() = {};
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(DateGetter::lastFetchedDate, (LocalDate{2015, 12, 20, 13, 5, 9}.toDate()));
}

} // namespace
} // namespace zorvane
