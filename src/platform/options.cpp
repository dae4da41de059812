/*
 * Binds command-line flags to the fields of an Options, then copies them into the shared Device.
 * The calls go in order: addTo, parseCommandLine, describeDevice. CLI11 keeps references to the
 * fields and a pointer to the object, so the Options must stay in place until parsing is over.
 * Unusable input surfaces as a UsageError.
 */
#include "platform/options.hpp"

#include "platform/device.hpp"
#include "platform/platform_error.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zorvane {

namespace {

constexpr int MIN_SCREEN_WIDTH = 120;
constexpr int MAX_SCREEN_WIDTH = 4320;
// Height to width: 3:4 and 9:16, with room for rounding.
constexpr double MIN_PROPORTION = 1.32;
constexpr double MAX_PROPORTION = 1.79;

// Comparing `end` with the end of the text rejects leftovers, as in "1080px"; empty text and a
// number too large for an int come back as errors.
bool readNumber(std::string_view text, int& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size();
}

void readScreen(std::string_view text, int& width, int& height) {
    const std::size_t cross = text.find('x');
    if (cross == text.npos || !readNumber(text.substr(0, cross), width) ||
        !readNumber(text.substr(cross + 1), height)) {
        throw UsageError("--screen takes a size such as 1080x1920, not \"" + std::string(text) + '"');
    }
    // A width of 768 allows 1013.76 to 1374.72, so heights from 1014 to 1374 pass.
    if (width < MIN_SCREEN_WIDTH || width > MAX_SCREEN_WIDTH || height < width * MIN_PROPORTION ||
        height > width * MAX_PROPORTION) {
        throw UsageError("--screen must be upright, from 3:4 to 9:16, and " +
                         std::to_string(MIN_SCREEN_WIDTH) + " to " + std::to_string(MAX_SCREEN_WIDTH) +
                         " pixels wide");
    }
}

// Empty unless the variable holds an absolute path.
std::filesystem::path folderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value == '/' ? value : "";
}

// A relative XDG_DATA_HOME counts as unset, so HOME decides: /home/me gives
// /home/me/.local/share/zorvane.
std::filesystem::path userDataDirectory() {
    if (const auto data = folderFromEnvironment("XDG_DATA_HOME"); !data.empty()) {
        return data / "zorvane";
    }
    if (const auto home = folderFromEnvironment("HOME"); !home.empty()) {
        return home / ".local/share/zorvane";
    }
    throw UsageError("there is no home folder to save the game in; name a folder with --data-dir");
}

} // namespace

void Options::addTo(CLI::App& commandLine) {
    commandLine.set_version_flag("--version", "My Zorvane " ZORVANE_VERSION);
    commandLine.add_option("--data-dir", dataDirectory, "Folder for everything that the game writes")
        ->type_name("DIR");
    commandLine
        .add_option("--os", os,
                    "Operating system: Linux (the default) plays the Android edition; "
                    "iPhone, \"Mac OS\" and Windows play the iOS edition")
        ->type_name("NAME");
    commandLine
        .add_option_function<std::string>(
            "--screen", [this](const std::string& size) { readScreen(size, screenWidth, screenHeight); },
            "Screen size in pixels, from 3:4 to 9:16 (default 768x1024); "
            "with \"Mac OS\" and Windows only the width counts")
        ->type_name("WxH");
    commandLine.add_option("--backend", backend, "Address of a backend, in place of the built-in one")
        ->type_name("URL");
}

void Options::describeDevice() const {
    Device& device = Device::current();
    device.os = os;
    device.screenWidth = screenWidth;
    // A desktop drops the height from --screen, though readScreen has already checked its
    // proportion.
    device.screenHeight = device.isDesktop()
                              ? static_cast<int>(std::lround(screenWidth * Device::DESKTOP_PROPORTION))
                              : screenHeight;
    // A relative --data-dir is fixed against the working directory of this moment, so a later
    // change of directory does not move it.
    device.storageDirectory =
        dataDirectory.empty() ? userDataDirectory() : std::filesystem::absolute(dataDirectory);
    device.documentsDirectory = device.storageDirectory / "Documents";

    std::error_code unreadable;
    // With an error code the check does not throw: a folder that does not exist yet simply is no
    // regular file and passes.
    if (std::filesystem::is_regular_file(device.storageDirectory, unreadable)) {
        throw UsageError(device.storageDirectory.string() + " is a file, not a folder");
    }
}

bool parseCommandLine(CLI::App& commandLine, int argc, const char* const* argv) {
    try {
        commandLine.parse(argc, argv);
        return true;
    } catch (const CLI::Success& request) {
        // CLI::Success derives from CLI::ParseError, so it is caught first; otherwise --help would
        // end as a UsageError. A UsageError from readScreen matches neither handler and passes
        // through unchanged.
        commandLine.exit(request);
        return false;
    } catch (const CLI::ParseError& error) {
        throw UsageError(std::string(error.what()) + " (see --help)");
    }
}

} // namespace zorvane
