// Local notifications on a desktop: a schedule in a file. One that falls due while the game runs goes to the
// desktop's notifications; one that fell due before it started has lost its purpose.
#pragma once

#include "platform/clock.hpp"
#include "runtime/timer.hpp"

#include <filesystem>
#include <map>
#include <string>

namespace zorvane {

class ReminderSchedule : public Object {
public:
    struct Reminder {
        std::string title;
        std::string ticker;
        Date due;
    };

    explicit ReminderSchedule(std::filesystem::path file);

    // Replaces the pending reminder of that id.
    void set(int id, Reminder reminder);
    const std::map<int, Reminder>& pending() const { return reminders; }

private:
    void load();
    void save() const;
    void fireDueReminders();

    std::filesystem::path file;
    std::map<int, Reminder> reminders;
    Timer timer;
};

} // namespace zorvane
