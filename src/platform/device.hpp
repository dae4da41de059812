// What the game runs on: the system's name, the screen and the folders. Set once, before the game starts.
#pragma once

#include <filesystem>
#include <string>

namespace zorvane {

struct Device {
    std::string os = "Linux";
    int screenWidth = 768; // pixels
    int screenHeight = 1024;
    // The program's own folder: holds "assets/" and the rendered "Sounds/".
    std::filesystem::path applicationDirectory;
    // Private to the game: the stores, the settings and the downloaded songs.
    std::filesystem::path storageDirectory;
    std::filesystem::path documentsDirectory;

    std::filesystem::path assetsDirectory() const { return applicationDirectory / "assets"; }

    // Windows and Mac OS, whose screen always has this proportion (height to width).
    bool isDesktop() const;
    static constexpr double DESKTOP_PROPORTION = 1021.0 / 768;

    static Device& current();
};

} // namespace zorvane
