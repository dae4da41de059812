// A new, empty folder that is removed again with everything in it.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace zorvane {

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string name = std::filesystem::temp_directory_path() / "zorvane-XXXXXX";
        // mkdtemp writes the name it chose over the six X's, so it needs a writable string that
        // ends in them.
        if (!mkdtemp(name.data())) {
            throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder");
        }
        folder = name;
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        // With an error code a failed removal is ignored; an exception leaving a destructor would
        // end the program.
        std::filesystem::remove_all(folder, ignored);
    }

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};

} // namespace zorvane
