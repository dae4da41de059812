// A disk that is full or read-only, from the start or from the middle of play.
#include "endurance/trials.hpp"
#include "platform/device.hpp"
#include "state/shared_interface.hpp"
#include "support/child_process.hpp"
#include "support/drafts.hpp"

#include <gmock/gmock.h>
#include <linux/capability.h>
#include <nlohmann/json.hpp>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>

namespace zorvane {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Serves both as the size limit of a file and as the space left on the nearly full disk.
constexpr int CRUMBS = 16384; // bytes: room for a small file, but not for a saved game

// The last two need a file system of their own, which not every machine allows.
enum Fault { SIZE_LIMIT, READ_ONLY_FOLDER, FULL_DISK, NEARLY_FULL_DISK };
// Looked up by a parameter's position in the list at the end of the suite, so the enum, these
// names and that list must keep the same order.
constexpr std::array FAULT_NAMES{"SizeLimit", "ReadOnly", "Full", "NearlyFull"};

// Moves the calling process into user and mount namespaces of its own, where it may mount without
// being the superuser. The ids are read first, because after unshare they have no mapping and read
// as the overflow id. On failure errno still tells the caller why.
bool getMountsOfOurOwn() {
    const std::string user = std::to_string(getuid());
    const std::string group = std::to_string(getgid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return false;
    }
    // Linux lets an unprivileged process write gid_map only after setgroups is denied, so this
    // comes first. A map line such as "1000 1000 1" maps one id to itself.
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << user + ' ' + user + " 1";
    std::ofstream("/proc/self/gid_map") << group + ' ' + group + " 1";
    return true;
}

// The superuser would otherwise write to a read-only folder.
void giveUpPrivileges() {
    // Version 3 splits the capabilities over two 32-bit structures, hence the array. Left at zero,
    // they empty the effective, permitted and inheritable sets.
    __user_cap_header_struct self{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
    ASSERT_EQ(syscall(SYS_capset, &self, none), 0);
}

class DiskEndurance : public Trials, public testing::WithParamInterface<Fault> {
protected:
    void SetUp() override {
        // Relies on the order of the enum: the faults before FULL_DISK need no mount and can run
        // anywhere.
        if (GetParam() < FULL_DISK) {
            return;
        }
        // Tries the mount in a process apart, since the namespaces would stay with the test's own
        // process. The exit status carries errno back, with 0 for success.
        const int refusal =
            runApart([&] { std::_Exit(mountSmallDisk(fs::temp_directory_path()) ? 0 : errno); });
        if (refusal != 0) {
            GTEST_SKIP() << "cannot mount a file system here (" << std::strerror(refusal)
                         << "), so only the file-size limit stands for a full disk";
        }
    }

    static bool mountSmallDisk(const fs::path& place) {
        return getMountsOfOurOwn() && mount("small", place.c_str(), "tmpfs", 0, "size=1m") == 0;
    }

    void prepareDisk() {
        std::signal(SIGXFSZ, SIG_DFL); // as a player's shell leaves it: the game must see to it itself
        if (GetParam() >= FULL_DISK) {
            ASSERT_TRUE(mountSmallDisk(folder));
        } else {
            giveUpPrivileges();
        }
    }

    void setBroken(bool isBroken) {
        if (GetParam() == SIZE_LIMIT) {
            // Moves the soft limit alone. The hard one stays as it was read, so that the process
            // may raise the soft one to it again without privileges.
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = isBroken ? CRUMBS : limit.rlim_max;
            setrlimit(RLIMIT_FSIZE, &limit);
        } else if (GetParam() == READ_ONLY_FOLDER) {
            // Without write permission on the folder, no file in it can be created, renamed or
            // removed, which is why giveUpPrivileges has to come first.
            fs::permissions(folder, fs::perms::owner_write,
                            isBroken ? fs::perm_options::remove : fs::perm_options::add);
        } else if (isBroken) {
            // The ballast takes all the free space, or all but 16384 bytes: of 1,000,000 free it
            // fills 983,616.
            const auto room = fs::space(folder).available - (GetParam() == NEARLY_FULL_DISK ? CRUMBS : 0);
            std::ofstream(folder / "ballast") << std::string(room, 'x');
        } else {
            fs::remove(folder / "ballast");
        }
    }

    void startWithoutRoom() {
        // On the first start there is no save yet, and the comparison below then demands that
        // there still is none.
        const auto saved = Files::read(folder / SAVE_FILE);
        setBroken(true);
        game.emplace(options);
        run("monkey 200 \n wait 60 \n expect popup == No Space!");
        EXPECT_EQ(Files::read(folder / SAVE_FILE), saved);
        // Room comes back before the notice is dismissed, so the game goes on with a disk it can
        // write to.
        setBroken(false);
        run("tap btnOk \n home");
    }

    void playWithoutRoom() {
        const auto saved = Files::read(folder / SAVE_FILE);
        setBroken(true);
        // Captures just the reaction to the coins: a failed write must be reported within that one
        // step. The random play after it may report more, which is not checked.
        testing::internal::CaptureStderr();
        game->perform([&] { app().getCoins(700); });
        EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("cannot write"));
        run("monkey 1000 \n home");
        EXPECT_EQ(Files::read(folder / SAVE_FILE), saved);
        // Neither copy may change while there is no room, not even to a shorter or empty file.
        EXPECT_EQ(Files::read(folder / MIRROR_FILE), saved);
        setBroken(false);
    }
};

TEST_P(DiskEndurance, ThePlayerIsToldAndAllIsSavedOnceThereIsRoom) {
    runTrials(2, 20, [&](int) {
        prepareDisk();
        // Carries the progress from the first start to the second, which run in processes of their
        // own. It is a folder apart, so the game's own files stay as the game left them.
        const TemporaryFolder notes;
        for (int start = 1; start <= 2; ++start) {
            const int status = runApart([&] {
                startWithoutRoom();
                // The first start finds no note and expects nothing. The second must have all that
                // the first had gained, though much of it was earned while nothing could be saved.
                expectNothingLost(Json::parse(Files::read(notes.path() / "progress").value_or("{}")));
                playWithoutRoom();
                std::ofstream(notes.path() / "progress") << Json(currentProgress());
                game.reset(); // at once, with no time for another try
            });
            ASSERT_EQ(status, 0) << "start " << start;
        }
        // Undoes the mount of the two disk faults. For the others nothing is mounted here, and the
        // result of the call is ignored.
        umount(folder.c_str());
    });
}

INSTANTIATE_TEST_SUITE_P(, DiskEndurance,
                         testing::Values(SIZE_LIMIT, READ_ONLY_FOLDER, FULL_DISK, NEARLY_FULL_DISK),
                         [](const auto& info) { return FAULT_NAMES[info.index]; });

// A limit set by the shell, as a player sets it (bash counts in blocks of 1024 bytes): one too small for the
// storage test, and one too small for a song.
TEST(SizeLimit, IsMetAsAFullDiskIsByTheScriptedGame) {
    constexpr char SONG_DOWNLOAD[] = R"(grant coins 100
        wait 300
        tap shopBtn
        wait 90
        tap category3
        wait 90
        tap shopTab.item1.btn
        wait 90
        tap shopTab.item1.btn
        until popup != )";
    // The limits come to 102,400 and 307,200 bytes. The file named last in a row is the one too
    // large for its limit, of which nothing may be left under its name.
    const struct {
        int blocks;
        std::string script;
        fs::path absent;
    } cases[]{{100, "wait 200 \n expect popup == No Space!", "ShopInfoDataSecret.json"},
              {300, SONG_DOWNLOAD + std::string("\n expect popup == Not enough space!"), "songs/Mus2.mp3"}};
    const fs::path program = Device::current().applicationDirectory / "zorvane-drive";
    std::signal(SIGXFSZ, SIG_DFL); // which a child keeps
    std::error_code unserved;
    const auto songBytes = fs::file_size(program.parent_path() / "Songs/Mus2.mp3", unserved);
    for (const auto& [blocks, script, absent] : cases) {
        SCOPED_TRACE(blocks);
        // The song must be there and exceed the limit, or the download would not fail. The error
        // code above keeps a missing song from throwing.
        if (absent.extension() == ".mp3" && (unserved || songBytes <= blocks * 1024U)) {
            std::printf("no song to download beyond the limit: built without ZORVANE_ALL_SONGS?\n");
            continue;
        }
        const TemporaryFolder folder;
        // Bash takes the first argument after the command as $0, here the program, and the rest as
        // "$@", so paths need no quoting. Through exec the game takes the place of the shell, and
        // the exit status is its own.
        ChildProcess game({"bash", "-c", "ulimit -f " + std::to_string(blocks) + " && exec \"$0\" \"$@\"",
                           program, "--data-dir", folder.path(), "-"},
                          script);
        EXPECT_EQ(game.exitStatus(), 0) << game.output();
        EXPECT_EQ(game.errors(), "");
        EXPECT_EQ(draftsIn(folder.path()), std::vector<fs::path>{});
        EXPECT_FALSE(fs::exists(folder.path() / absent)) << absent;
    }
}

} // namespace
} // namespace zorvane
