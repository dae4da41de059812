// The queue of notices and the daily check that fills it.
#include "state/shared_interface.hpp"
#include "toolkit/time_manager.hpp"

#include <algorithm>
#include <limits>

namespace zorvane::SharedInterface {

namespace {

constexpr int GIFTS_THAT_END_DAILY_BONUS = 30;
constexpr int DAYS_PER_WEEK = 7;

// Searches from the back, as new notices are appended there. The result is a reverse iterator,
// equal to rend() when there is none of that type.
auto newestNotice(int type) {
    return std::ranges::find(notifications.rbegin(), notifications.rend(), type, &Notice::type);
}

void welcomeBack() {
    host().getAward(ACH_FIRSTDAILY);
    // Offers the first of the two products that is not yet owned, and nothing when both are.
    for (const char* label : {"Dash up!", "Double Profit"}) {
        if (!ShopManager::getInstance().findProduct(label).hasAcquired) {
            pushNotification(NOTIFICATION_GIFT, SPECIAL_GIFT_TITLE, label);
            return;
        }
    }
}

} // namespace

void pushNotification(int type, const std::string& title, const std::string& msg) {
    notifications.push_back({type, title, msg});
    Memory::markChanged();
}

Notice getNotificationMetadata(int type) {
    const auto newest = newestNotice(type);
    return newest == notifications.rend() ? Notice{type, "", ""} : *newest;
}

void deleteNotification(int type) {
    if (const auto newest = newestNotice(type); newest != notifications.rend()) {
        // The base of a reverse iterator points one past its element: for a notice at index 2 it
        // points to 3, so one step back is needed before erasing.
        notifications.erase(std::prev(newest.base()));
        Memory::markChanged();
    }
}

void checkDailyBonus() {
    const LocalDate today = LocalDate::of(Clock::now());
    // Compares with the stored day, so it must come before the stored date is overwritten below.
    const TimeManager::DayChange change = TimeManager::isNewDay(lastDay, lastMonth, today);
    if (change != TimeManager::SAME_DAY) {
        if (giftsOpened < GIFTS_THAT_END_DAILY_BONUS) {
            pushNotification(NOTIFICATION_GIFT, "Daily Bonus", "Come back everyday and get an amazing gift!");
        }
        // Only the day directly after the last one counts. A longer gap neither raises the number
        // nor resets it.
        if (change == TimeManager::NEXT_DAY && daysInARow < std::numeric_limits<int>::max()) {
            ++daysInARow; // a missed day is forgiven
        }
        if (giftsOpened != 0) {
            welcomeBack();
        }
    }
    // Stands outside the day change, so the award is asked for at every check from the seventh day
    // on.
    if (daysInARow >= DAYS_PER_WEEK) {
        host().getAward(ACH_FIRSTWEEK);
    }
    lastDay = today.day;
    lastMonth = today.month;
    lastYear = today.year;
    Memory::markChanged();
}

} // namespace zorvane::SharedInterface
