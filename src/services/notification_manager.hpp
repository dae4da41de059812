// Schedules the reminders that call the player back to the game.
#pragma once

#include "runtime/object.hpp"

#include <string>

namespace zorvane {

class ReminderSchedule;

class NotificationManager {
public:
    static NotificationManager& getInstance();

    // Replaces the pending reminder of that id. Does nothing where there are no local notifications.
    void displayNotification(const std::string& title, const std::string& ticker, int id, int delaySeconds);
    // Every start pushes these out again, so they only reach a player who stays away.
    void scheduleStartUpReminders();

    WeakRef<ReminderSchedule> schedule; // the platform's service

private:
    NotificationManager() = default;
};

} // namespace zorvane
