// Hides a library from the programs started from now on: the loader meets a broken file of that name first.
#pragma once

#include "drive/temporary_folder.hpp"

#include <fstream>
#include <optional>
#include <string>

namespace zorvane {

class MissingLibrary {
public:
    explicit MissingLibrary(const std::string& soname) {
        std::ofstream(folder.path() / soname);
        if (const char* path = std::getenv("LD_LIBRARY_PATH")) {
            earlierPath = path;
        }
        setenv("LD_LIBRARY_PATH", folder.path().c_str(), 1);
    }
    MissingLibrary(const MissingLibrary&) = delete;
    MissingLibrary& operator=(const MissingLibrary&) = delete;
    ~MissingLibrary() {
        if (earlierPath) {
            setenv("LD_LIBRARY_PATH", earlierPath->c_str(), 1);
        } else {
            unsetenv("LD_LIBRARY_PATH");
        }
    }

private:
    TemporaryFolder folder;
    std::optional<std::string> earlierPath;
};

} // namespace zorvane
