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

// Far more than any file of the game's own holds.
constexpr std::size_t MOST_BYTES = 64 << 20;

// Nothing when the file is missing or cannot be read, when it is no regular file (a pipe or a device, which
// could block or never end) and when it holds more than `most` bytes.
std::optional<std::string> read(const std::filesystem::path& file, std::size_t most = MOST_BYTES);

// Write, fsync, rename; creates missing folders. On failure the old file is untouched.
[[nodiscard]] bool replace(const std::filesystem::path& file, std::string_view bytes,
                           Access access = Access::OwnerOnly);
// The same for several copies, in order. None is replaced until all are safely written.
[[nodiscard]] bool replaceAll(std::initializer_list<std::filesystem::path> files, std::string_view bytes,
                              Access access = Access::OwnerOnly);
// The same for several files, each with bytes of its own.
struct Contents {
    std::filesystem::path file;
    std::string_view bytes;
};
[[nodiscard]] bool replaceEach(std::initializer_list<Contents> files, Access access = Access::OwnerOnly);
// Takes away the access of others from a file that an older game left for all to read. A link is left as it
// is, and so is what it leads to.
void keepPrivate(const std::filesystem::path& file);

// Whether the file could be replaced by that many bytes. Changes nothing.
bool hasRoom(const std::filesystem::path& file, std::size_t bytes);

// The regular files of a folder, sorted; empty when there is no such folder.
std::vector<std::filesystem::path> list(const std::filesystem::path& folder);

// Past a file-size limit a write kills the process, unless the process ignores the signal that it sends. Then
// the write fails (EFBIG rather than ENOSPC) and is met as on a full disk. Once, before anything is written.
void meetSizeLimitsAsAFullDisk();
// Removes the drafts of replacements of these files that a game stopped while writing left behind. Only
// while no other game can be writing there.
void removeDraftsOf(const std::vector<std::filesystem::path>& files);

// Why a folder cannot be made, or nothing once it is there.
std::string whyNoFolder(const std::filesystem::path& folder);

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
