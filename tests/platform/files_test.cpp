#include "platform/files.hpp"
#include "state/plain_host.hpp"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

namespace fs = std::filesystem;

TEST(Files, ReplacesAllCopiesOrNone) {
    const TemporaryStorage storage;
    const fs::path file = storage.folder / "new folder" / "key";
    ASSERT_TRUE(Files::replace(file, "old", Files::Access::OwnerOnly));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_FALSE(Files::replaceAll({file, file / "below a file"}, "new"));
    EXPECT_EQ(Files::read(file), "old");
    EXPECT_EQ(Files::list(file.parent_path()), std::vector{file});
    EXPECT_EQ(Files::read(storage.folder), std::nullopt);
}

TEST(Files, AFolderTakesOneGameAtATime) {
    const TemporaryStorage storage;
    {
        const Files::FolderLock first(storage.folder / "data");
        EXPECT_FALSE(first.isRefused());
        EXPECT_TRUE(Files::FolderLock(storage.folder / "data").isRefused());
    }
    EXPECT_FALSE(Files::FolderLock(storage.folder / "data").isRefused());
}

} // namespace
} // namespace zorvane
