/*
 * Keeps the id and key that callers must present in a settings file, and compares theirs with it.
 * Opening the account reads and checks the file, fills in what is missing and saves the result if
 * a key had to be made. The account then holds its own copies, so a later change to the file takes
 * effect at the next opening.
 */
#include "backend/account.hpp"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zorvane {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The game's settings use the same names, so the file can be copied to a player's folder as it is.
constexpr const char* ID_SETTING = "backendApplicationId";
constexpr const char* KEY_SETTING = "backendSecretKey";
constexpr const char* DEFAULT_APPLICATION_ID = "my-zorvane";
constexpr int KEY_BYTES = 24;

Json readSettings(const fs::path& path) {
    if (!fs::exists(path)) {
        return Json::object();
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the same error.
    Json settings = Json::parse(std::ifstream(path), nullptr, false);
    if (!settings.is_object()) {
        throw std::runtime_error(path.string() + ": is not a JSON object");
    }
    for (const char* name : {ID_SETTING, KEY_SETTING}) {
        if (settings.contains(name) && (!settings[name].is_string() || settings[name] == "")) {
            throw std::runtime_error(path.string() + ": " + name + " must be a text that is not empty");
        }
    }
    return settings;
}

void writePrivately(const fs::path& path, const std::string& text) {
    std::string temporary = path.string() + ".XXXXXX";
    // mkstemp creates the file readable by its owner alone.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fdopen(mkstemp(temporary.data()), "w"),
                                                               std::fclose);
    // Flushed and synced before the rename, so that the name never points to a text that is half
    // written.
    if (!file || std::fputs(text.c_str(), file.get()) < 0 || std::fflush(file.get()) != 0 ||
        fsync(fileno(file.get())) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error(path.string() + ": cannot be written");
    }
    fs::rename(temporary, path);
}

// Takes as long wherever the texts differ.
bool equalInConstantTime(std::string_view expected, std::string_view given) {
    // The sizes count too: "abab" given for "ab" matches at every position of the loop, but 2 ^ 4
    // leaves 6.
    std::size_t difference = expected.size() ^ given.size();
    for (std::size_t i = 0; i < given.size(); ++i) {
        difference |= static_cast<unsigned char>(expected[i % expected.size()] ^ given[i]);
    }
    return difference == 0;
}

} // namespace

bool Account::admits(std::string_view id, std::string_view key) const {
    // The id is compared once the key has matched.
    return equalInConstantTime(secretKey, key) && id == applicationId;
}

Account Account::open(const fs::path& directory) {
    fs::create_directories(directory);
    const fs::path path = directory / "settings.json";
    Json settings = readSettings(path);
    // Leaves an id that the file already has.
    settings.emplace(ID_SETTING, DEFAULT_APPLICATION_ID);
    if (!settings.contains(KEY_SETTING)) {
        settings[KEY_SETTING] = randomToken(KEY_BYTES);
        writePrivately(path, settings.dump(4) + "\n");
    }
    return {settings[ID_SETTING], settings[KEY_SETTING]};
}

std::string randomToken(int bytes) {
    std::vector<unsigned char> random(bytes);
    // A call gives at most 256 bytes and fails beyond that.
    if (getentropy(random.data(), random.size()) != 0) {
        throw std::runtime_error("the system gives no random numbers");
    }
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string token;
    for (const unsigned char byte : random) {
        // The high half comes first: 167 becomes "a7".
        token += {DIGITS[byte / 16], DIGITS[byte % 16]};
    }
    return token;
}

} // namespace zorvane
