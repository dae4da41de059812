// The data folder as each start leaves it: the player's progress for the player's eyes alone, and no draft.
#include "platform/device.hpp"
#include "support/child_process.hpp"
#include "support/drafts.hpp"
#include "support/game_test.hpp"

#include <sys/stat.h>

#include <fstream>

namespace zorvane {
namespace {

namespace fs = std::filesystem;

using DataFolder = GameTest;

constexpr fs::perms OTHERS_ACCESS = fs::perms::group_all | fs::perms::others_all;

// Songs, and pictures made to be shared, may be read by anyone.
bool isShared(const fs::path& file) {
    const fs::path top = *file.begin();
    return top == "songs" || top == "Documents";
}

TEST_F(DataFolder, IsThePlayersAloneAndHoldsNoDraftOfAKilledGame) {
    umask(S_IWGRP | S_IWOTH); // as most desktops have it
    const TemporaryFolder folder;
    ChildProcess earlier(
        {Device::current().applicationDirectory / "zorvane-drive", "--data-dir", folder.path(), "-"},
        "grant coins 777 \n wait 300");
    ASSERT_EQ(earlier.exitStatus(), 0) << earlier.errors();
    // As an earlier version of the game left it, killed while it wrote. The backend's were private already.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.is_regular_file()) {
            fs::permissions(entry.path(), fs::perms(0644));
        }
    }
    for (const char* draft : {"ShopInfoDataSecret.json.tmp", "connectionTest.json.tmp", "songs/Mus2.mp3.tmp",
                              "Documents/Test/Test.jpg.tmp"}) {
        fs::create_directories((folder.path() / draft).parent_path());
        std::ofstream(folder.path() / draft) << "half";
    }
    // A folder that the player chose may hold the work of other programs, which is not the game's to clear.
    const fs::path othersDraft = folder.path() / "notes" / "letter.txt.tmp";
    fs::create_directories(othersDraft.parent_path());
    std::ofstream(othersDraft) << "mine";

    const auto expectPrivate = [&] {
        int privateFiles = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            const fs::path file = fs::relative(entry.path(), folder.path());
            if (entry.is_regular_file() && !isShared(file) && entry.path() != othersDraft) {
                EXPECT_EQ(entry.status().permissions() & OTHERS_ACCESS, fs::perms::none) << file;
                ++privateFiles;
            }
        }
        EXPECT_GE(privateFiles, 5) << "the store, its mirror and test, the game service and the reminders";
    };

    boot({.game = {.dataDirectory = folder.path()}});
    EXPECT_EQ(game->number("credits"), 2777);
    EXPECT_EQ(draftsIn(folder.path()), std::vector<fs::path>{othersDraft});
    expectPrivate();
    run("tap giftNotification \n wait 40 \n tap btnOpen \n wait 40 \n expect giftsOpened == 1");
    expectPrivate();
}

} // namespace
} // namespace zorvane
