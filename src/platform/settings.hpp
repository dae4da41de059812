// Addresses, ids and keys: read from "settings.json" in the storage folder, under these fields' names.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvane {

// Its message is one line that names the file and the setting, and never a setting's value.
struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The accounts of one edition.
struct EditionSettings {
    std::string storeUrl;
    std::vector<std::string> leaderboardIds; // 28, by slot
    std::vector<std::string> achievementIds; // five on Android, none on iOS
    // The house advertising kit needs none of these.
    std::string admobUnitId;
    std::string chartboostAppId;
    std::string chartboostAppSignature;
    std::string vungleAppId;
    std::string adColonyAppId;
    std::string adColonyZoneId;
};

struct Settings {
    Settings();

    // Empty until the game has started its built-in backend, which also fills in the id and the key.
    std::string backendUrl;
    std::string backendApplicationId = "my-zorvane";
    std::string backendSecretKey;
    std::string timeServiceUrl; // empty: the backend
    std::string probeUrl;       // empty: the backend

    std::string fallbackPlayerId = "qamtoli";
    std::vector<std::string> developerIds;

    // Each is followed by an account's name.
    std::string twitterProfileUrl = "https://social.zorvane.example/twitter/";
    std::string instagramProfileUrl = "https://social.zorvane.example/instagram/";

    std::string applovinSdkKey;
    std::string admobTestDeviceId;
    EditionSettings ios;
    EditionSettings android;

    // These three end without a slash, ready for a path.
    std::string backendAddress() const;
    std::string timeServiceAddress() const;
    std::string probeAddress() const;

    bool isDeveloper(const std::string& playerId) const;

    // The defaults, overlaid with the folder's "settings.json" if it has one. Throws `SettingsError`.
    static Settings load(const std::filesystem::path& directory);
    // Set once, before the game starts.
    static Settings& current();
};

} // namespace zorvane
