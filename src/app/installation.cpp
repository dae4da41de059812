#include "app/installation.hpp"

#include "app/built_in_backend.hpp"
#include "platform/device.hpp"
#include "platform/http.hpp"
#include "platform/log.hpp"
#include "platform/platform_error.hpp"
#include "platform/settings.hpp"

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
    // The folder may be one that the player chose, beside other programs' files; below it, the songs and the
    // documents are the game's own.
    Files::removeDrafts(folder, false);
    Files::removeDrafts(folder / "songs", true);
    Files::removeDrafts(Device::current().documentsDirectory, true);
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
