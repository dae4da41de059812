#include "platform/files.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zorvane::Files {

namespace fs = std::filesystem;

namespace {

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

    const int descriptor;
};

constexpr char DRAFT_EXTENSION[] = ".tmp";

fs::path draftOf(fs::path file) {
    return file += DRAFT_EXTENSION;
}

bool writeDraft(const fs::path& file, std::string_view bytes, Access access) {
    std::error_code ignored; // a folder that cannot be made fails the open
    fs::create_directories(file.parent_path(), ignored);
    ::unlink(draftOf(file).c_str()); // one left by a crash would keep its old permissions
    const OpenFile draft(draftOf(file), O_WRONLY | O_CREAT | O_EXCL,
                         access == Access::OwnerOnly ? 0600 : 0666);
    if (draft.descriptor < 0) {
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(draft.descriptor, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(written);
        } else if (errno != EINTR) {
            return false;
        }
    }
    return ::fsync(draft.descriptor) == 0;
}

bool publishDraft(const fs::path& file) {
    return ::rename(draftOf(file).c_str(), file.c_str()) == 0;
}

} // namespace

std::optional<std::string> read(const fs::path& file) {
    const OpenFile source(file, O_RDONLY);
    if (source.descriptor < 0) {
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 65536> block;
    while (const ssize_t count = ::read(source.descriptor, block.data(), block.size())) {
        if (count > 0) {
            bytes.append(block.data(), count);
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
    const auto write = [&](const fs::path& file) { return writeDraft(file, bytes, access); };
    if (std::ranges::all_of(files, write) && std::ranges::all_of(files, publishDraft)) {
        return true;
    }
    for (const fs::path& file : files) {
        ::unlink(draftOf(file).c_str());
    }
    return false;
}

void keepPrivate(const fs::path& file) {
    std::error_code absent;
    fs::permissions(file, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove, absent);
}

bool hasRoom(const fs::path& file, std::size_t bytes) {
    const bool isWritten = writeDraft(file, std::string(bytes, ' '), Access::Shared);
    ::unlink(draftOf(file).c_str());
    return isWritten;
}

std::vector<fs::path> list(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
        if (entry.is_regular_file(ignored)) {
            files.push_back(entry.path());
        }
    }
    std::ranges::sort(files);
    return files;
}

void meetSizeLimitsAsAFullDisk() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void removeDrafts(const fs::path& folder, bool isGameOwned) {
    std::vector<fs::path> drafts;
    const auto take = [&drafts](const fs::directory_entry& entry) {
        if (std::error_code gone;
            entry.path().extension() == DRAFT_EXTENSION && entry.is_regular_file(gone)) {
            drafts.push_back(entry.path());
        }
    };
    std::error_code unreadable;
    constexpr auto options = fs::directory_options::skip_permission_denied;
    if (isGameOwned) {
        for (fs::recursive_directory_iterator entry(folder, options, unreadable), end;
             !unreadable && entry != end; entry.increment(unreadable)) {
            take(*entry);
        }
    } else {
        for (fs::directory_iterator entry(folder, options, unreadable), end; !unreadable && entry != end;
             entry.increment(unreadable)) {
            take(*entry);
        }
    }
    for (const fs::path& draft : drafts) {
        ::unlink(draft.c_str());
    }
}

FolderLock::FolderLock(const fs::path& folder) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // Locking the folder itself needs no free space and leaves nothing stale behind.
    descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    refused = descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

FolderLock::~FolderLock() {
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

} // namespace zorvane::Files
