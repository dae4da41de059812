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

    // Empty when the settings name a backend elsewhere.
    std::string builtInBackendAddress() const;

private:
    std::unique_ptr<Files::FolderLock> lock;
    std::unique_ptr<Backend> backend;
};

} // namespace zorvane
