// The command line that the game and its test program share.
#pragma once

#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace zorvane {

struct Options {
    std::filesystem::path dataDirectory{}; // empty for the user's own
    std::string os = "Linux";
    int screenWidth = 768; // pixels
    int screenHeight = 1024;
    std::string backend{}; // empty for the one in the settings

    void addTo(CLI::App& commandLine);
    // Makes `Device::current()` the device that these options describe.
    void describeDevice() const;
};

// False when the help or the version was asked for, and printed. Throws UsageError.
bool parseCommandLine(CLI::App& commandLine, int argc, const char* const* argv);

} // namespace zorvane
