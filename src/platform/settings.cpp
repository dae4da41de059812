/*
 * Fills the settings with built-in defaults, then lays the values of a JSON file over them. A
 * reader hands out each setting by removing it from its own copy of the object, so the functions
 * that read must ask for every known name before they call `finish`, which rejects what is left.
 * Nested sections get a reader of their own that works the same way. A setting that the file
 * leaves out keeps its default.
 */
#include "platform/settings.hpp"

#include "platform/http.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace zorvane {

namespace {

using Json = nlohmann::json;

// The place of a name here is its slot in both editions' lists. The iOS id is made from the name,
// the Android one from the slot alone.
constexpr const char* BOARD_NAMES[] = {
    "Stars",           "GlidrowZorvane", "SwingAndAvoid", "Freefall",  "AvoidTheMonsters", "DashUp",
    "CollectTheCoins", "MazeEscape",     "MonsterAttack", "Coins",     "GamesPlayed",      "GiftsOpened",
    "MonsterBuster",   "Pairs",          "Volleyball",    "CatchEm",   "TicTacToe",        "SkyBattle",
    "Football",        "GlidrowRace",    "Jump",          "Derpball",  "CoinRain",         "FillTheLyrics",
    "CardBattle",      "GuessTheSong",   "SkyPolo",       "BumperCars"};
constexpr int ANDROID_ACHIEVEMENT_COUNT = 5;

// Pads to two digits: 7 ends in "07", 12 in "12".
std::string numbered(const std::string& prefix, std::size_t number) {
    return prefix + (number < 10 ? "0" : "") + std::to_string(number);
}

// Drops every slash at the end, so "a/b//" becomes "a/b". An empty text comes back empty, as
// `ends_with` is false for it and `pop_back` is not reached.
std::string withoutEndSlash(std::string address) {
    while (address.ends_with('/')) {
        address.pop_back();
    }
    return address;
}

// Takes the known settings out of a JSON object, so that whatever is left over is a misspelling.
class Reader {
public:
    // `where` begins each complaint and already ends in its separator. The object is passed on in
    // parentheses, because braces can make nlohmann's JSON wrap it in an array.
    Reader(Json object, std::string where) : object(std::move(object)), where(std::move(where)) {}

    void text(const std::string& name, std::string& target) {
        // Without this test, `take` would insert a null under the missing name, which would then
        // be refused as not being text.
        if (object.contains(name)) {
            target = checkedText(name, take(name), "must be one line of text");
        }
    }

    // An empty text passes, so the file may blank out an address. The check also runs on the
    // default when the file has no such setting.
    void address(const std::string& name, std::string& target) {
        text(name, target);
        if (!target.empty() && !Http::isWebAddress(target)) {
            fail(name, "must be an http:// or https:// address");
        }
    }

    void list(const std::string& name, std::vector<std::string>& target) {
        if (!object.contains(name)) {
            return;
        }
        const Json items = take(name);
        if (!items.is_array()) {
            fail(name, "must be a list of texts");
        }
        // The file's list replaces the default one rather than adding to it.
        target.clear();
        for (const Json& item : items) {
            target.push_back(checkedText(name, item, "must be a list of texts"));
        }
    }

    // The default's length is the rule, so it is noted before `list` overwrites the target. A list
    // of 27 leaderboard ids is refused where the defaults hold 28, and iOS achievements accept
    // only an empty list.
    void fixedList(const std::string& name, std::vector<std::string>& target) {
        const std::size_t size = target.size();
        list(name, target);
        if (target.size() != size) {
            fail(name, "must hold " + std::to_string(size) + " ids");
        }
    }

    // Moves the section out of this reader, whose own `finish` then no longer sees it. A missing
    // section becomes an empty object, which leaves the defaults alone. Complaints from within
    // name it as in "ios.storeUrl".
    Reader section(const std::string& name) {
        Json inner = object.contains(name) ? take(name) : Json::object();
        if (!inner.is_object()) {
            fail(name, "must be an object");
        }
        return {std::move(inner), where + name + "."};
    }

    void finish() const {
        if (!object.empty()) {
            // Names just the first leftover key. It comes from the file, unlike the other names,
            // and so is escaped.
            fail(Http::escape(object.begin().key()), "is not a setting");
        }
    }

private:
    // The name must be present.
    Json take(const std::string& name) {
        Json value = std::move(object[name]);
        object.erase(name);
        return value;
    }

    // Some values become header lines, where a line break would start another header.
    std::string checkedText(const std::string& name, const Json& value, const char* complaint) const {
        // The type is tested first, since `get` throws on anything but text. `iscntrl` needs an
        // unsigned value: the bytes of UTF-8 letters may be negative as plain `char`.
        if (!value.is_string() ||
            std::ranges::any_of(value.get<std::string>(), [](unsigned char c) { return std::iscntrl(c); })) {
            fail(name, complaint);
        }
        return value.get<std::string>();
    }

    [[noreturn]] void fail(const std::string& name, const std::string& complaint) const {
        throw SettingsError(where + name + " " + complaint);
    }

    Json object;
    std::string where;
};

void readEdition(Reader reader, EditionSettings& edition) {
    reader.address("storeUrl", edition.storeUrl);
    reader.fixedList("leaderboardIds", edition.leaderboardIds);
    reader.fixedList("achievementIds", edition.achievementIds);
    reader.text("admobUnitId", edition.admobUnitId);
    reader.text("chartboostAppId", edition.chartboostAppId);
    reader.text("chartboostAppSignature", edition.chartboostAppSignature);
    reader.text("vungleAppId", edition.vungleAppId);
    reader.text("adColonyAppId", edition.adColonyAppId);
    reader.text("adColonyZoneId", edition.adColonyZoneId);
    reader.finish();
}

// Both sections have to be taken before the last `finish`, or "ios" and "android" would themselves
// count as unknown.
void read(Reader reader, Settings& settings) {
    reader.address("backendUrl", settings.backendUrl);
    reader.text("backendApplicationId", settings.backendApplicationId);
    reader.text("backendSecretKey", settings.backendSecretKey);
    reader.address("timeServiceUrl", settings.timeServiceUrl);
    reader.address("probeUrl", settings.probeUrl);
    reader.text("fallbackPlayerId", settings.fallbackPlayerId);
    reader.list("developerIds", settings.developerIds);
    reader.address("twitterProfileUrl", settings.twitterProfileUrl);
    reader.address("instagramProfileUrl", settings.instagramProfileUrl);
    reader.text("applovinSdkKey", settings.applovinSdkKey);
    reader.text("admobTestDeviceId", settings.admobTestDeviceId);
    readEdition(reader.section("ios"), settings.ios);
    readEdition(reader.section("android"), settings.android);
    reader.finish();
}

} // namespace

Settings::Settings() {
    ios.storeUrl = "https://zorvane.example/ios";
    android.storeUrl = "https://zorvane.example/android";
    for (const std::string name : BOARD_NAMES) {
        ios.leaderboardIds.push_back("zorvane" + name);
        // The size before the push is the slot, so the ids run from "LocalLeaderboard00" to
        // "LocalLeaderboard27".
        android.leaderboardIds.push_back(numbered("LocalLeaderboard", android.leaderboardIds.size()));
    }
    // Achievements count from 1, unlike the leaderboards: "LocalAchievement01" to
    // "LocalAchievement05".
    for (int step = 1; step <= ANDROID_ACHIEVEMENT_COUNT; ++step) {
        android.achievementIds.push_back(numbered("LocalAchievement", step));
    }
}

std::string Settings::backendAddress() const {
    return withoutEndSlash(backendUrl);
}

// Chosen at each call, so a backend address that is filled in later still counts.
std::string Settings::timeServiceAddress() const {
    return withoutEndSlash(timeServiceUrl.empty() ? backendUrl : timeServiceUrl);
}

std::string Settings::probeAddress() const {
    return withoutEndSlash(probeUrl.empty() ? backendUrl : probeUrl);
}

// An empty id is refused even if the list holds an empty text.
bool Settings::isDeveloper(const std::string& playerId) const {
    return !playerId.empty() && std::ranges::count(developerIds, playerId) > 0;
}

Settings Settings::load(const std::filesystem::path& directory) {
    const std::filesystem::path path = directory / "settings.json";
    Settings settings;
    std::error_code unreachable;
    // The error code keeps `exists` from throwing.
    if (!std::filesystem::exists(path, unreachable)) {
        return settings;
    }
    std::ifstream file(path);
    // On Linux a directory can be opened like a file, hence the second test.
    if (!file || !std::filesystem::is_regular_file(path)) {
        throw SettingsError(path.string() + ": cannot be read");
    }
    // With exceptions off, a syntax error yields a discarded value. That is no object either, so
    // both cases end in the complaint below.
    Json json = Json::parse(file, nullptr, false);
    if (!json.is_object()) {
        throw SettingsError(path.string() + ": is not a JSON object");
    }
    read({std::move(json), path.string() + ": "}, settings);
    return settings;
}

// Holds plain defaults until a caller assigns through the reference. No lock guards it.
Settings& Settings::current() {
    static Settings settings;
    return settings;
}

} // namespace zorvane
