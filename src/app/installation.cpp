#include "app/installation.hpp"

#include "app/built_in_backend.hpp"
#include "platform/device.hpp"
#include "platform/http.hpp"
#include "platform/log.hpp"
#include "platform/platform_error.hpp"
#include "platform/settings.hpp"
#include "services/sharer.hpp"
#include "state/shared_interface.hpp"
#include "state/song_titles.hpp"
#include "toolkit/memory.hpp"

namespace zorvane {

namespace {

Settings loadSettings(const Options& options) {
    try {
        Settings settings = Settings::load(Device::current().storageDirectory);
        if (!options.backend.empty()) {
            settings.backendUrl = options.backend;
        }
        return settings;
    } catch (const SettingsError& error) {
        throw UsageError(error.what());
    }
}

// Every file that the game replaces, and so may have left a draft of when it was stopped in the middle. The
// folder may be one that the player chose, where other programs keep drafts of their own.
std::vector<std::filesystem::path> filesOfTheGame() {
    const Device& device = Device::current();
    std::vector<std::filesystem::path> files;
    for (const char* store : {SharedInterface::sharedObjectID, "connectionTest"}) {
        std::ranges::copy(Memory::filesOf(store), std::back_inserter(files));
    }
    for (const char* name : {"game_service.json", "reminders.json"}) {
        files.push_back(device.storageDirectory / name);
    }
    // Songs are kept among the documents on a Mac.
    for (const auto& songs : {device.storageDirectory / "songs", device.documentsDirectory / "songs"}) {
        for (std::size_t track = 1; track <= SONG_TITLES.size(); ++track) {
            files.push_back(songs / ("Mus" + std::to_string(track) + ".mp3"));
        }
    }
    for (const char* picture : {Sharer::IOS_PICTURE, Sharer::ANDROID_PICTURE}) {
        files.push_back(device.documentsDirectory / picture);
    }
    return files;
}

} // namespace

Installation::Installation(const Options& options) {
    Files::meetSizeLimitsAsAFullDisk();
    if (!options.backend.empty() && !Http::isWebAddress(options.backend)) {
        throw UsageError("--backend takes an address such as http://127.0.0.1:8080");
    }
    options.describeDevice();
    Settings::current() = loadSettings(options);

    const std::filesystem::path& folder = Device::current().storageDirectory;
    lock = std::make_unique<Files::FolderLock>(folder);
    if (lock->isRefused()) {
        throw PlatformError("the game is already running with the folder " + folder.string());
    }
    // The storage test then tells the player.
    if (const std::string reason = Files::whyNoFolder(folder); !reason.empty()) {
        Log::warn("cannot make the folder " + folder.string() + ": " + reason);
    }
    Files::removeDraftsOf(filesOfTheGame());
}

Installation::~Installation() {
    Http::shutDown();
}

void Installation::startBackend() {
    // A full disk stops the backend too, and the game has its own way of telling the player of that.
    try {
        backend = startBuiltInBackend();
    } catch (const std::runtime_error& error) {
        Log::warn(std::string("playing without the built-in backend: ") + error.what());
    }
}

std::string Installation::builtInBackendAddress() const {
    return backend ? backend->address() : "";
}

} // namespace zorvane
