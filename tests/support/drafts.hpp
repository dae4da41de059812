// The drafts that a write stopped half way leaves beside the files that it was replacing.
#pragma once

#include <filesystem>
#include <vector>

namespace zorvane {

// Anywhere in a folder.
inline std::vector<std::filesystem::path> draftsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> drafts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".tmp") {
            drafts.push_back(entry.path());
        }
    }
    return drafts;
}

} // namespace zorvane
