// zorvane-drive: the game played by a script.
#include "drive/driver.hpp"
#include "platform/platform_error.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>

namespace zorvane {
namespace {

LocalDate parseDate(const std::string& text) {
    LocalDate date;
    char extra = 0;
    // The seventh field catches whatever follows the date: exactly six fields means a full date
    // with nothing after it.
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &date.year, &date.month,
                                   &date.day, &date.hours, &date.minutes, &date.seconds, &extra);
    // The trip to a date and back refuses a day that the calendar lacks, such as 30 February,
    // which would not come back the same.
    if (fields != 6 || LocalDate::of(date.toDate()) != date) {
        throw UsageError("--date takes a date such as 2024-06-12T15:00:00, not \"" + text + '"');
    }
    return date;
}

void run(int argc, char** argv) {
    DriveOptions options;
    std::string scriptFile;
    CLI::App commandLine("Plays My Zorvane by a script, on a simulated clock. See docs/scripts.md.",
                         "zorvane-drive");
    options.game.addTo(commandLine);
    commandLine.add_option("--seed", options.seed, "Seed of all chance (default 1)")->type_name("N");
    commandLine
        .add_option_function<std::string>(
            "--date", [&](const std::string& text) { options.date = parseDate(text); },
            "Local date at the start (default 2024-06-12T15:00:00)")
        ->type_name("YYYY-MM-DDTHH:MM:SS");
    commandLine.add_option("SCRIPT", scriptFile, "The script, or - for standard input")->required();
    // Leaves before a Driver is made, so no game starts.
    if (!parseCommandLine(commandLine, argc, argv)) {
        return;
    }

    std::ifstream file;
    if (scriptFile != "-") {
        file.open(scriptFile);
        // A directory may open without an error and fail at the first read, so it is tested for by
        // itself.
        if (!file || std::filesystem::is_directory(scriptFile)) {
            throw UsageError("cannot read the script " + scriptFile);
        }
    }
    // The file stays closed for -, which selects standard input. The script is checked first
    // because making the Driver starts the game.
    Driver(options).run(file.is_open() ? file : std::cin, std::cout);
}

} // namespace
} // namespace zorvane

int main(int argc, char** argv) {
    return zorvane::runReportingErrors([&] { zorvane::run(argc, argv); });
}
