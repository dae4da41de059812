/*
 * Keeps reminders by id in a map and mirrors them to a JSON file. The constructor reads the file
 * once; after that a timer compares the due times with the clock every second, and both setting
 * and firing a reminder write the whole map back.
 */
#include "services/stand_ins/reminder_schedule.hpp"

#include "platform/desktop.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"

#include <nlohmann/json.hpp>

namespace zorvane {

namespace {

using Json = nlohmann::json;

constexpr int CHECK_INTERVAL_MILLISECONDS = 1000;

} // namespace

ReminderSchedule::ReminderSchedule(std::filesystem::path file)
    : file(std::move(file)), timer(CHECK_INTERVAL_MILLISECONDS, {this, &ReminderSchedule::fireDueReminders}) {
    load();
}

void ReminderSchedule::set(int id, Reminder reminder) {
    reminders[id] = std::move(reminder);
    save();
}

void ReminderSchedule::load() {
    try {
        // With nothing to read, the text "[]" stands in and the schedule starts empty.
        for (const Json& stored : Json::parse(Files::read(file).value_or("[]"))) {
            const Date due{std::chrono::milliseconds(stored.at("due").get<std::int64_t>())};
            // A reminder already past is left out of the map only; its record stays in the file
            // until the next save.
            if (due > Clock::now()) {
                reminders[stored.at("id")] = {stored.at("title"), stored.at("ticker"), due};
            }
        }
    } catch (const Json::exception&) {
        Log::warn(file.string() + " is damaged; the reminders start afresh");
    }
}

void ReminderSchedule::save() const {
    Json stored = Json::array();
    for (const auto& [id, reminder] : reminders) {
        stored.push_back({{"id", id},
                          {"title", reminder.title},
                          {"ticker", reminder.ticker},
                          {"due", reminder.due.time_since_epoch().count()}});
    }
    if (!Files::replace(file, stored.dump(4))) {
        Log::warn("cannot write " + file.string());
    }
}

void ReminderSchedule::fireDueReminders() {
    for (auto entry = reminders.begin(); entry != reminders.end();) {
        if (const Reminder& reminder = entry->second; reminder.due <= Clock::now()) {
            Desktop::current().notify(reminder.ticker, reminder.title);
            // The notification goes out first, because erasing ends the life of `reminder`. The
            // call returns the next entry, so this branch must not advance again.
            entry = reminders.erase(entry);
            save();
        } else {
            ++entry;
        }
    }
}

} // namespace zorvane
