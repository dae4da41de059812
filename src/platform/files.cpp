/*
 * Reads whole files and replaces them by way of drafts: the new bytes go to a second file beside
 * the old one, are flushed, and are then renamed over it. The replace functions all lead to
 * replaceInOrder, which finishes every draft before it publishes the first. The drafts' names
 * follow from the files' own, so whatever a stopped game left can be found and removed later.
 * FolderLock stands apart and keeps two games from writing to the same names at once.
 */
#include "platform/files.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <span>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zorvane::Files {

namespace fs = std::filesystem;

namespace {

// Owns one descriptor and closes it at the end of its scope. Close-on-exec keeps programs that the
// game starts from inheriting it.
class OpenFile {
public:
    OpenFile(const fs::path& file, int flags, mode_t mode = 0)
        : descriptor(::open(file.c_str(), flags | O_CLOEXEC, mode)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }

    // Negative when the open failed, so users check it first.
    const int descriptor;
};

constexpr char DRAFT_EXTENSION[] = ".tmp";

// Appends to the full name, "save.dat" becoming "save.dat.tmp". The draft lies in the same folder
// because a rename cannot cross file systems.
fs::path draftOf(fs::path file) {
    return file += DRAFT_EXTENSION;
}

// Written whole, with its writing to the disk begun but not yet waited for. Nothing when it cannot be.
std::unique_ptr<OpenFile> writeDraft(const fs::path& file, std::string_view bytes, Access access) {
    std::error_code ignored; // a folder that cannot be made fails the open
    fs::create_directories(file.parent_path(), ignored);
    ::unlink(draftOf(file).c_str()); // one left by a crash would keep its old permissions
    // O_EXCL makes the open fail if something has taken the name again, a link included, so the
    // bytes go only to a file created here with these permissions. The process's umask can narrow
    // them further.
    auto draft = std::make_unique<OpenFile>(draftOf(file), O_WRONLY | O_CREAT | O_EXCL,
                                            access == Access::OwnerOnly ? 0600 : 0666);
    if (draft->descriptor < 0) {
        return nullptr;
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(draft->descriptor, bytes.data(), bytes.size());
        if (written >= 0) {
            // A write may take only part: with 4 of 10 bytes written, the next round offers the
            // other 6. An interrupted write is simply tried again.
            bytes.remove_prefix(written);
        } else if (errno != EINTR) {
            return nullptr;
        }
    }
    // Starts its way to the disk without waiting. Begun for every draft before the first fsync, several
    // drafts go to the disk together rather than in one flush after another.
    ::sync_file_range(draft->descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
    return draft;
}

// Whether each file's bytes are safely written to its draft.
bool writeDrafts(std::span<const Contents> files, Access access) {
    std::vector<std::unique_ptr<OpenFile>> drafts;
    for (const Contents& contents : files) {
        drafts.push_back(writeDraft(contents.file, contents.bytes, access));
        if (!drafts.back()) {
            return false;
        }
    }
    // The drafts stay open until here, since fsync needs their descriptors. The first that fails
    // ends the check, and they are all closed on return, before any rename.
    return std::ranges::all_of(drafts, [](const auto& draft) { return ::fsync(draft->descriptor) == 0; });
}

bool publishDraft(const fs::path& file) {
    return ::rename(draftOf(file).c_str(), file.c_str()) == 0;
}

// The files must differ, as two entries for one path would share a draft. A rename that fails
// stops the ones after it, while files already renamed keep their new bytes. The clean-up then
// finds no draft for those, and its unlink has no effect.
bool replaceInOrder(std::span<const Contents> files, Access access) {
    const auto publish = [](const Contents& contents) { return publishDraft(contents.file); };
    if (writeDrafts(files, access) && std::ranges::all_of(files, publish)) {
        return true;
    }
    for (const Contents& contents : files) {
        ::unlink(draftOf(contents.file).c_str());
    }
    return false;
}

} // namespace

std::optional<std::string> read(const fs::path& file, std::size_t most) {
    // A pipe would block its open until something writes to it.
    const OpenFile source(file, O_RDONLY | O_NONBLOCK);
    // Asks the open descriptor rather than the path, so the file checked is the one read.
    struct stat found {};
    if (source.descriptor < 0 || ::fstat(source.descriptor, &found) != 0 || !S_ISREG(found.st_mode) ||
        std::cmp_greater(found.st_size, most)) {
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 65536> block;
    // A count of 0 is the end of the file; a negative one is an error, and only an interruption is
    // retried.
    while (const ssize_t count = ::read(source.descriptor, block.data(), block.size())) {
        if (count > 0) {
            bytes.append(block.data(), count);
            if (bytes.size() > most) { // grown since
                return std::nullopt;
            }
        } else if (errno != EINTR) {
            return std::nullopt;
        }
    }
    return bytes;
}

bool replace(const fs::path& file, std::string_view bytes, Access access) {
    return replaceAll({file}, bytes, access);
}

bool replaceAll(std::initializer_list<fs::path> files, std::string_view bytes, Access access) {
    std::vector<Contents> each;
    for (const fs::path& file : files) {
        each.push_back({file, bytes});
    }
    return replaceInOrder(each, access);
}

bool replaceEach(std::initializer_list<Contents> files, Access access) {
    return replaceInOrder({files.begin(), files.size()}, access);
}

void keepPrivate(const fs::path& file) {
    std::error_code absent;
    if (fs::is_regular_file(fs::symlink_status(file, absent))) {
        // Takes away bits and adds none: 0644 becomes 0600, and 0400 stays as it is.
        fs::permissions(file, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove, absent);
    }
}

bool hasRoom(const fs::path& file, std::size_t bytes) {
    // Real bytes are written and flushed, so a full disk or a folder closed to writing shows
    // itself as it would in a true replacement. The draft is then dropped instead of renamed.
    const std::string spaces(bytes, ' ');
    const bool isWritten = writeDrafts(std::array{Contents{file, spaces}}, Access::Shared);
    ::unlink(draftOf(file).c_str());
    return isWritten;
}

std::vector<fs::path> list(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ignored;
    // With the error code, a missing folder gives an empty iteration instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
        if (entry.is_regular_file(ignored)) {
            files.push_back(entry.path());
        }
    }
    // The system lists a folder in no fixed order.
    std::ranges::sort(files);
    return files;
}

void meetSizeLimitsAsAFullDisk() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void removeDraftsOf(const std::vector<fs::path>& files) {
    for (const fs::path& file : files) {
        std::error_code gone;
        // Looks at the entry itself without following links, so a link or a folder of that name
        // stays.
        if (const fs::path draft = draftOf(file); fs::is_regular_file(fs::symlink_status(draft, gone))) {
            ::unlink(draft.c_str());
        }
    }
}

std::string whyNoFolder(const fs::path& folder) {
    std::error_code error;
    if (fs::create_directories(folder, error); !error || fs::is_directory(folder, error)) {
        return "";
    }
    // Climbs from the folder towards the root to find what stands in the way. For "/a/b/c" with a
    // file at "/a/b", the first step finds nothing and the second names "/a/b". A link that leads
    // to a folder does not count as an obstacle.
    for (fs::path above = folder; !above.empty() && above != above.root_path(); above = above.parent_path()) {
        if (std::error_code absent;
            fs::exists(fs::symlink_status(above, absent)) && !fs::is_directory(above, absent)) {
            return above.string() + " is a file, not a folder";
        }
    }
    return error.message();
}

FolderLock::FolderLock(const fs::path& folder) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // Locking the folder itself needs no free space and leaves nothing stale behind.
    descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Does not wait: a lock held elsewhere fails at once with EWOULDBLOCK. Other failures, such as
    // a folder that cannot be opened, leave `refused` false.
    refused = descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

// Closing the descriptor gives up the lock; the system does the same when the process dies.
FolderLock::~FolderLock() {
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

} // namespace zorvane::Files
