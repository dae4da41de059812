// Whole files, read at once and replaced so that a crash leaves either the old contents or the new.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::Files {

// What holds the player's progress is kept from the machine's other users; songs and pictures are not.
enum class Access { Shared, OwnerOnly };

// Nothing when the file is missing or cannot be read.
std::optional<std::string> read(const std::filesystem::path& file);

// Write, fsync, rename; creates missing folders. On failure the old file is untouched.
[[nodiscard]] bool replace(const std::filesystem::path& file, std::string_view bytes,
                           Access access = Access::OwnerOnly);
// The same for several copies, in order. None is replaced until all are safely written.
[[nodiscard]] bool replaceAll(std::initializer_list<std::filesystem::path> files, std::string_view bytes,
                              Access access = Access::OwnerOnly);
// Takes away the access of others from a file that an older game left for all to read.
void keepPrivate(const std::filesystem::path& file);

// Whether the file could be replaced by that many bytes. Changes nothing.
bool hasRoom(const std::filesystem::path& file, std::size_t bytes);

// The regular files of a folder, sorted; empty when there is no such folder.
std::vector<std::filesystem::path> list(const std::filesystem::path& folder);

// Past a file-size limit a write kills the process, unless the process ignores the signal that it sends. Then
// the write fails (EFBIG rather than ENOSPC) and is met as on a full disk. Once, before anything is written.
void meetSizeLimitsAsAFullDisk();
// Removes the drafts of replacements that a game stopped while writing left behind in a folder, and in the
// folders below it when `isGameOwned` (a folder that the player chose may hold drafts of other programs).
// Only while no other game can be writing there.
void removeDrafts(const std::filesystem::path& folder, bool isGameOwned);

// Keeps a second game out of a data folder (which it creates) for as long as it lives.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Another game holds the folder. A folder that merely cannot be written is left to the storage test.
    bool isRefused() const { return refused; }

private:
    int descriptor = -1;
    bool refused = false;
};

} // namespace zorvane::Files
