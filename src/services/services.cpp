/*
 * Builds the services of one run in a fixed order and keeps them in `Services`: adverts, backend,
 * sharing, leaderboards, reminders. `wiring.isAndroid` picks the edition's settings, the share
 * picture's path, the leaderboards class and the list of advertising networks. The helpers turn
 * settings and shop lists into what the constructors take, so the shop's categories must be filled
 * before the call.
 */
#include "services/services.hpp"

#include "platform/device.hpp"
#include "platform/settings.hpp"
#include "services/ads/device_ad_manager.hpp"
#include "services/android_leaderboards.hpp"
#include "services/ios_leaderboards.hpp"
#include "services/stand_ins/desktop_sharing.hpp"
#include "services/stand_ins/house_kits.hpp"
#include "services/stand_ins/local_game_service.hpp"
#include "services/stand_ins/reminder_schedule.hpp"

namespace zorvane {

namespace {

constexpr int INTERSTITIAL_GAP = 6;
constexpr int STARS_PER_ACHIEVEMENT = 15;

Ref<AdManager> makeAds(const ServiceWiring& wiring, const EditionSettings& edition) {
    const Ref<AdManager> ads = make<DeviceAdManager>(makeHouseKits(), INTERSTITIAL_GAP,
                                                     wiring.onVideoRewarded, wiring.onVideoClosed);
    ads->addNetwork(AdManager::ADMOB, {edition.admobUnitId, edition.admobUnitId});
    ads->addNetwork(AdManager::APPLOVIN);
    ads->addNetwork(AdManager::CHARTBOOST, {edition.chartboostAppId, edition.chartboostAppSignature});
    // Android registers four networks and iOS five.
    if (!wiring.isAndroid) {
        ads->addNetwork(AdManager::VUNGLE, {edition.vungleAppId});
    }
    ads->addNetwork(AdManager::ADCOLONY,
                    {edition.adColonyAppId, edition.adColonyZoneId, edition.adColonyZoneId});
    return ads;
}

// In the order of the leaderboard slots.
std::vector<LocalGameService::Entry> boardsOf(const EditionSettings& edition) {
    std::vector<LocalGameService::Entry> boards;
    const auto add = [&](std::string name) {
        // The current size is the next free slot, so the first name gets id 0. `at` throws when
        // the settings hold fewer ids than there are names.
        boards.push_back({edition.leaderboardIds.at(boards.size()), std::move(name)});
    };
    const std::vector<Category>& categories = ShopManager::getInstance().categories;
    add("Stars");
    for (const Product& minigame : categories.at(GAMEMODES).productVector) {
        add(minigame.label);
    }
    // The order of these calls and the number of products in both categories fix which id a name
    // gets; one more minigame moves every name from here on to the next slot.
    add("Coins earned");
    add("Games played");
    add("Gifts opened");
    for (const Product& challenge : categories.at(CHALLENGES).productVector) {
        add(challenge.label + " wins");
    }
    return boards;
}

std::vector<LocalGameService::Entry> achievementsOf(const EditionSettings& edition) {
    std::vector<LocalGameService::Entry> achievements;
    for (const std::string& id : edition.achievementIds) {
        // The first id is named for 15 stars, the second for 30, the tenth for 150.
        const std::size_t stars = (achievements.size() + 1) * STARS_PER_ACHIEVEMENT;
        achievements.push_back({id, "More than " + std::to_string(stars) + " stars"});
    }
    return achievements;
}

} // namespace

void Services::startServices(const ServiceWiring& wiring) {
    const EditionSettings& edition = wiring.isAndroid ? Settings::current().android : Settings::current().ios;
    const std::filesystem::path& storage = Device::current().storageDirectory;

    ads = makeAds(wiring, edition);
    backendless = make<BackendlessAdapter>(wiring.host, wiring.localStorageDirectory);
    sharer = make<Sharer>(make<DesktopSharing>(), wiring.caller, edition.storeUrl);
    rankingIDs = edition.leaderboardIds;

    const Ref<GameService> gameService =
        make<LocalGameService>(storage / "game_service.json", boardsOf(edition), achievementsOf(edition));
    if (wiring.isAndroid) {
        // Replaces the iOS path that `Sharer` starts with.
        sharer->cacheDirPath = Sharer::ANDROID_PICTURE;
        leaderboards = make<AndroidLeaderboards>(gameService, edition.achievementIds);
    } else {
        leaderboards = make<IosLeaderboards>(gameService, wiring.onAuth);
    }
    leaderboards->launch();

    // The manager holds only a weak reference, so this member keeps the schedule alive.
    reminders = make<ReminderSchedule>(storage / "reminders.json");
    notificationManager = &NotificationManager::getInstance();
    notificationManager->schedule = reminders;
    // Must follow the assignment above, as reminders sent without a schedule are dropped.
    notificationManager->scheduleStartUpReminders();

    ads->hideBanner();
}

} // namespace zorvane
