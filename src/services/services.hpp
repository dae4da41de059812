// The platform services of one run, set up for the edition from the settings.
#pragma once

#include "services/ads/ad_manager.hpp"
#include "services/backendless_adapter.hpp"
#include "services/leaderboards.hpp"
#include "services/notification_manager.hpp"
#include "services/sharer.hpp"

namespace zorvane {

struct ServiceWiring {
    ServiceHost& host;
    DisplayObject& caller; // what a shared screenshot shows
    bool isAndroid;
    std::filesystem::path localStorageDirectory; // holds "songs/"
    Callback<> onVideoRewarded;
    Callback<> onVideoClosed;
    Callback<const std::string&> onAuth; // iOS edition only, with the player's id
};

struct Services {
    // Also schedules the reminders, so the game state must be loaded. No callback runs before it returns.
    void startServices(const ServiceWiring& wiring);

    Ref<AdManager> ads;
    Ref<BackendlessAdapter> backendless;
    Ref<Sharer> sharer;
    Ref<Leaderboards> leaderboards;
    NotificationManager* notificationManager = nullptr;
    std::vector<std::string> rankingIDs; // the 28 leaderboard ids, by slot

private:
    Ref<ReminderSchedule> reminders;
};

} // namespace zorvane
