// What the game needs of the machine before it can start: its device, its folder, settings and a backend.
#pragma once

#include "platform/files.hpp"
#include "platform/options.hpp"

#include <memory>

namespace zorvane {

class Backend;

class Installation {
public:
    // Throws UsageError for a bad option or setting, and PlatformError when another game has the folder.
    explicit Installation(const Options& options);
    ~Installation();

    // The built-in backend, unless the settings name one elsewhere: before the game, which asks the settings
    // for its address. The game's own window opens its display first, as the backend's threads slow that.
    void startBackend();
    // Empty when the settings name a backend elsewhere, or before `startBackend`.
    std::string builtInBackendAddress() const;

private:
    std::unique_ptr<Files::FolderLock> lock;
    std::unique_ptr<Backend> backend;
};

} // namespace zorvane
