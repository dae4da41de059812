/*
 * Turns a fixed table of reminders into entries of `schedule`, each due a number of hours after
 * the call. `scheduleStartUpReminders` sends the six rows and then at most one hint, chosen from
 * two flags of the shared state and the shop's unlocks; each goes through `remind` to
 * `displayNotification`. The schedule has to be set on the single instance first, or nothing is
 * recorded.
 */
#include "services/notification_manager.hpp"

#include "services/stand_ins/reminder_schedule.hpp"
#include "state/shared_interface.hpp"

namespace zorvane {

namespace {

struct StartUpReminder {
    int id;
    int hours;
    const char* title;
};

constexpr int SECONDS_PER_HOUR = 3600;
constexpr const char* TICKER = "Play MyZorvane";
constexpr const char* WAITING = "Your guys are waiting for action! Come play with them now!";

// Ids must differ within the table, because a later reminder replaces the pending one of the same
// id. The hints can share id 10 because one start schedules only one of them.
constexpr StartUpReminder COME_BACK_REMINDERS[] = {
    {6, 15, "Come get your daily bonus and play a lot of fun games!"},
    {1, 30, WAITING},
    {2, 48, "Come play with Brisco, Wendal, Torvin and Jorund and get amazing prizes!"},
    {3, 72, "Your guys are missing you! Come play with them now!"},
    {4, 96, WAITING},
    {7, 150, WAITING},
};

constexpr StartUpReminder DOG_HINT{10, 12,
                                   "Looking for skaddle? Play a match of Swing and Avoid, but don't be to "
                                   "hurried, just wait a little bit! ;)"};
constexpr StartUpReminder LION_HINT{10, 12,
                                    "Looking for Oruvel? Select Jorund and play a match of Glidrow Zorvane! "
                                    "But don't be to hurried, just wait a little bit! ;)"};

void remind(NotificationManager& manager, const StartUpReminder& reminder) {
    manager.displayNotification(reminder.title, TICKER, reminder.id, reminder.hours * SECONDS_PER_HOUR);
}

} // namespace

NotificationManager& NotificationManager::getInstance() {
    static NotificationManager instance;
    return instance;
}

void NotificationManager::displayNotification(const std::string& title, const std::string& ticker, int id,
                                              int delaySeconds) {
    if (schedule) {
        // A reminder of 15 hours arrives here as 54000 seconds.
        schedule->set(id, {title, ticker, Clock::now() + std::chrono::seconds(delaySeconds)});
    }
}

void NotificationManager::scheduleStartUpReminders() {
    for (const StartUpReminder& reminder : COME_BACK_REMINDERS) {
        remind(*this, reminder);
    }
    // The second hint is considered only once `hasSkaddle` is set.
    if (!SharedInterface::hasSkaddle) {
        remind(*this, DOG_HINT);
    } else if (!SharedInterface::hasOruvel && ShopManager::getInstance().hasUnlockedAll(CHARACTERS)) {
        remind(*this, LION_HINT);
    }
}

} // namespace zorvane
