// A saved game damaged in one copy or in both, by an unlucky disk or a hostile file, as the player meets it
// at the next start: the damage costs only what it touches. The mirror is sound unless a row says otherwise.
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "shell/pop_up_window.hpp"
#include "state/award_ids.hpp"
#include "state/shared_interface.hpp"
#include "state/shop_manager.hpp"
#include "support/child_process.hpp"
#include "support/game_test.hpp"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <limits>
#include <thread>

namespace zorvane {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The two copies of the save, named within the data folder. What belongs to a copy has its name
// plus an ending: ".check" for its check, ".damaged-1" for a copy set aside.
constexpr char MAIN[] = "ShopInfoDataSecret.json";
constexpr char MIRROR[] = "ShopInfoDataSecretmirror.json";
// A whole number, because SetUp writes it as an integer and the rows then look for the text
// "51161" in the save.
constexpr double COINS = 51161;
constexpr int STARS = 14;
// 2147483647, what the row with 1e400 coins must load as. The coin granted afterwards must not
// move it.
constexpr double MOST_COINS = std::numeric_limits<int>::max();

const fs::path program = Device::current().applicationDirectory / "zorvane-drive";

// One row of the test: how the files are damaged and what must hold afterwards. The defaults
// describe damage that costs the player nothing, with 51161 coins, 14 stars and no copy set aside,
// so a row names just what differs.
struct Damage {
    const char* name;
    // Writes the copies of the save into the folder, damaged.
    std::function<void(const fs::path& folder, const std::string& save)> spoil;
    // As the game starts.
    double credits = COINS;
    int stars = STARS;
    const char* popup = "";
    const char* told = ""; // on standard error
    // File names of the copies that must be moved aside. The test checks both ways: a copy that is
    // not listed must have no ".damaged-1" beside it.
    std::vector<const char*> setAside{};
    const char* dataFolder = ""; // within the folder of the save, when it is not that folder itself
    // What else must hold once the game has started on the damaged files and saved a change.
    std::function<void(const fs::path& dataFolder, const std::string& told)> after = [](auto&, auto&) {};
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// A file that cannot be read gives an empty text instead of an exception, so the caller's
// expectation fails with its message and the test goes on.
std::string bytesOf(const fs::path& file) {
    return Files::read(file).value_or("");
}

// Writes this one file in place and leaves its check as it was, which is how a row makes a copy
// disagree with its check. The stream is a temporary, so it is flushed and closed before the next
// statement.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::trunc | std::ios::binary) << bytes;
}

// A start with the game's own program, which a test can run as often as it likes.
void play(const fs::path& folder, const std::string& script) {
    ChildProcess start({program, "--data-dir", folder, "-"}, script);
    // ASSERT leaves this function alone: the failure is recorded, but the caller carries on. It
    // also requires a function that returns void.
    ASSERT_EQ(start.exitStatus(), 0) << start.errors();
}

// Changes the first match. The rows pass a text and a replacement of equal length, such as
// "credits" and "credita", so the size of the file gives nothing away.
void replaceText(const fs::path& file, const std::string& text, const std::string& by) {
    std::string bytes = bytesOf(file);
    const std::size_t at = bytes.find(text);
    // Fails when the text is not there, as otherwise the row would run on an undamaged file.
    ASSERT_NE(at, std::string::npos) << text;
    writeBytes(file, bytes.replace(at, text.size(), by));
}

// Damages the files as a start of the game left them, each copy with its check.
auto afterAStart(std::function<void(const fs::path& folder)> damage) {
    // Captures by value, because the row keeps this function long after the call that made it has
    // returned.
    return [=](const fs::path& folder, const std::string& save) {
        for (const char* file : {MAIN, MIRROR}) {
            ASSERT_TRUE(Files::replace(folder / file, save));
        }
        // The game has to run on the sound copies first, since that start is what leaves the
        // checks the damage is then measured against.
        play(folder, "wait 1");
        damage(folder);
    };
}

// The same damage to both copies.
auto both(std::function<void(std::string&)> spoil) {
    // The save comes by value, so the spoiling works on a copy and the fixture keeps the sound
    // text.
    return [=](const fs::path& folder, std::string save) {
        spoil(save);
        for (const char* file : {MAIN, MIRROR}) {
            ASSERT_TRUE(Files::replace(folder / file, save));
        }
    };
}

auto mainOnly(std::function<void(std::string&)> spoil) {
    return [=](const fs::path& folder, std::string save) {
        // The mirror is written before the text is spoilt. In the other order both copies would be
        // damaged.
        ASSERT_TRUE(Files::replace(folder / MIRROR, save));
        spoil(save);
        ASSERT_TRUE(Files::replace(folder / MAIN, save));
    };
}

// Puts text in place of the first of the given text that follows the key.
auto replacing(std::string key, std::string was, std::string text) {
    return [=](std::string& save) {
        // The inner search finds the quoted key, the outer one the first match after it: "credits"
        // and "51161" give the coins, not an equal number earlier on. Nothing ends the search at
        // the key's own value. A missing key gives npos, from which the outer search also gives
        // npos, so the assertion below catches both cases.
        const std::size_t at = save.find(was, save.find('"' + key + '"'));
        ASSERT_NE(at, std::string::npos) << key;
        save.replace(at, was.size(), text);
    };
}

auto nested(int depth) {
    // With a depth of 3, [a,b] becomes [[[]],a,b]: three brackets open, two close, and the list's
    // own last bracket closes the third. The text stays well-formed JSON, so its depth is the one
    // thing wrong with it.
    return replacing("challengeData", "[", std::string(depth, '[') + std::string(depth - 1, ']') + ",");
}

// 51,161 coins, 14 stars and the music off, as the game writes them: one key a line, and the coins well after
// the awards. Written so, the copies have no checks, as an older game left them.
class DamagedSave : public GameTest, public testing::WithParamInterface<Damage> {
protected:
    // Takes the save that a real start writes, changes it as JSON and lays it out by hand, so that
    // it has the fields the game expects and a layout the rows can search.
    void SetUp() override {
        play(folder.path(), "wait 1\n");
        Json saved = Json::parse(Files::read(folder.path() / MAIN).value());
        // As a double this would be dumped as 51161.0, and a replacement of "51161" would leave
        // ".0" behind.
        saved["credits"] = static_cast<int>(COINS);
        saved["hasMusic"] = false;
        Json& awards = saved["awards"];
        // The awards are one flat list with six places each: the id comes first and the unlocked
        // flag is at place + 4. Awards from ACH_5STARS to ACH_50STARS are passed over without
        // being counted, so the save must hold at least 14 others for the loop to end as meant.
        for (int unlocked = 0, place = 0; unlocked < STARS; place += 6) {
            if (awards[place] < ACH_5STARS || awards[place] > ACH_50STARS) {
                awards[place + 4] = true;
                ++unlocked;
            }
        }
        save = "{";
        for (const auto& [key, value] : saved.items()) {
            // Once a key has been written the text is longer than its opening brace, so each later
            // key is preceded by a comma. Dumping the key as JSON adds its quotes and escapes.
            save += (save.size() > 1 ? ",\n" : "\n") + Json(key).dump() + ": " + value.dump();
        }
        save += "\n}\n";
        for (const char* file : {MAIN, MIRROR}) {
            // These checks belong to the bytes that the start wrote, not to the save made here.
            fs::remove(folder.path() / (file + std::string(".check")));
        }
    }

    // A pipe blocks its reader until something writes to it. After a while this opens it for writing and
    // closes it again, as often as it takes, so that a game that waits for it goes on and the test can fail.
    void bootWithoutWaitingForever() {
        std::mutex lock;
        std::condition_variable done;
        bool isBooted = false;
        std::thread watch([&] {
            std::unique_lock waiting(lock);
            auto patience = std::chrono::seconds(30);
            // Returns false when the patience runs out before the game has booted. The first wait
            // is 30 seconds, the later ones a second each, as a game may open a pipe more than
            // once. The lock is released during the wait.
            while (!done.wait_for(waiting, patience, [&] { return isBooted; })) {
                // Written under the lock and read by the test after the thread has been joined, so
                // the two do not race.
                isHung = true;
                patience = std::chrono::seconds(1);
                for (const char* name : {MAIN, MIRROR}) {
                    // With O_NONBLOCK, opening a pipe that nobody reads fails at once, so the
                    // watcher cannot get stuck itself. If the game is waiting, the opening lets it
                    // go on and the closing gives it the end of the file. An ordinary file is not
                    // changed, as nothing is truncated or written.
                    if (const int pipe = ::open((folder.path() / name).c_str(), O_WRONLY | O_NONBLOCK);
                        pipe >= 0) {
                        ::close(pipe);
                    }
                }
            }
        });
        const auto stopWatching = [&] {
            {
                // The flag is set under the lock so that the change cannot fall between the
                // watcher's look at it and its wait, where the notification would be lost.
                const std::lock_guard booted(lock);
                isBooted = true;
            }
            done.notify_one();
            watch.join();
        };
        try {
            boot({.game = {.dataDirectory = dataFolder}});
        } catch (...) {
            // Destroying a thread that has not been joined ends the whole process, so the watcher
            // is stopped before the exception goes on.
            stopWatching();
            throw;
        }
        stopWatching();
    }

    // Must stay ahead of dataFolder, which is initialised from it: members are initialised in the
    // order of their declaration.
    const TemporaryFolder folder;
    // The sound text from SetUp, which each row's spoil function receives.
    std::string save;
    fs::path dataFolder = folder.path();
    bool isHung = false;
};

TEST_P(DamagedSave, CostsOnlyWhatItsDamageTouched) {
    const Damage& damage = GetParam();
    // The damage is done before the capture starts, so that the captured text is that of the boot.
    damage.spoil(folder.path(), save);
    if (*damage.dataFolder != '\0') {
        dataFolder = folder.path() / damage.dataFolder;
    }
    // The game boots inside the test's own process, so its messages are captured here. GoogleTest
    // allows one capture at a time, so this one is ended before the next begins.
    testing::internal::CaptureStderr();
    bootWithoutWaitingForever();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(isHung) << "the game waited for a file";
    EXPECT_NE(told.find(damage.told), std::string::npos) << told;
    EXPECT_EQ(game->value("popup"), damage.popup);
    for (const char* file : {MAIN, MIRROR}) {
        // This compares pointers, not characters. It works because the rows list MAIN and MIRROR
        // themselves; a file name spelt out in a row would not be sure to match.
        const bool isSetAside = std::ranges::count(damage.setAside, file) > 0;
        EXPECT_EQ(fs::exists(dataFolder / (file + std::string(".damaged-1"))), isSetAside) << file;
    }
    // A row with this title has no folder to save in, so there is no progress to compare and no
    // file to look at. The std::string makes this a comparison of text.
    if (damage.popup != std::string(PopUpWindow::NO_SPACE_TITLE)) {
        EXPECT_EQ(game->number("credits"), damage.credits);
        EXPECT_EQ(game->number("stars"), damage.stars);
        // The save has the music off, so "true" shows a game begun anew and "false" shows that the
        // saved setting survived.
        EXPECT_EQ(game->value("hasMusic"), damage.popup == std::string() ? "false" : "true");

        testing::internal::CaptureStderr();
        // The grant changes the progress, so the game has to save over what the damage left. By
        // now it must have nothing more to complain about.
        run("home \n grant coins 1 \n wait 1");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        for (const char* file : {MAIN, MIRROR}) {
            // symlink_status does not follow links, so a link left in place of a copy fails here
            // even if it leads to a regular file.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dataFolder / file))) << file;
        }
        // With exceptions off, a text that does not parse gives a discarded value. That is no
        // object, so the next line compares null with the coins and fails in the ordinary way.
        const Json saved = Json::parse(bytesOf(dataFolder / MAIN), nullptr, false);
        // 51161 becomes 51162 and a new game's 2000 becomes 2001, while 2147483647 stays as it is.
        EXPECT_EQ(saved.is_object() ? saved["credits"] : Json(), std::min(damage.credits + 1, MOST_COINS))
            << "as it is used";
        EXPECT_EQ(bytesOf(dataFolder / MIRROR), bytesOf(dataFolder / MAIN));
    }
    damage.after(dataFolder, told);
}

// Rows made with both or mainOnly damage copies without checks, so the content alone can give the
// damage away. Rows made with afterAStart damage copies that have checks. The names at the end
// become test names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    , DamagedSave,
    testing::Values(
        Damage{"NestedDeepInTheMainCopy",
               mainOnly(nested(100'000)),
               COINS,
               STARS,
               "",
               "loaded its mirror",
               {MAIN}},
        Damage{"NestedDeepInBoth", both(nested(100'000)), 2000, 0, "Oh no!", "started anew", {MAIN, MIRROR}},
        Damage{"BothWithAByteThatIsNoUtf8",
               both(replacing("awards", "Show Me the Coins", "Show Me the Co\xFFins")),
               COINS,
               STARS,
               "",
               "a byte that is no UTF-8",
               {MAIN, MIRROR}},
        Damage{"BothWithAControlCharacterInAText",
               both(replacing("awards", "Claim the coins", "Claim the\x01 coins")),
               COINS,
               STARS,
               "",
               "a control character",
               {MAIN, MIRROR}},
        Damage{"BothWithHalfACharacter",
               both(replacing("categories", "Candy Land", "Candy \\ud800Land")),
               COINS,
               STARS,
               "",
               "half of a character",
               {MAIN, MIRROR}},
        Damage{"BothWithANumberThatIsNone",
               both(replacing("challengeData", "0", "5p0")),
               COINS,
               STARS,
               "",
               "a number that is none",
               {MAIN, MIRROR}},
        Damage{"BothWithCoinsBeyondRange",
               both(replacing("credits", "51161", "1e400")),
               MOST_COINS,
               STARS,
               "",
               "\"credits\"",
               {MAIN, MIRROR}},
        Damage{"BothAnObjectWithNoSaveField",
               both([](auto& save) { save = R"({"asd":"sdf"})"; }),
               2000,
               0,
               "Oh no!",
               "started anew",
               {MAIN, MIRROR}},
        Damage{"BothAnObjectWithAStrayComma",
               both([](auto& save) { save = R"({"id":0,})"; }),
               2000,
               0,
               "Oh no!",
               "started anew",
               {MAIN, MIRROR}},
        Damage{"BothWithCoinsAsText", both(replacing("credits", "51161", "\"51161\"")), COINS, STARS, "",
               R"(holds "credits" as the text "51161": loaded it as 51161)"},
        Damage{"BothWithCoinsInPart", both(replacing("credits", "51161", "51160.6")), COINS, STARS, "",
               R"(holds "credits" as 51160.6: loaded it as 51161)"},
        Damage{.name = "APipeInPlaceOfTheMainCopy",
               .spoil = afterAStart([](const fs::path& folder) {
                   // mkfifo fails if the name is taken, so the copy has to go first.
                   fs::remove(folder / MAIN);
                   ASSERT_EQ(mkfifo((folder / MAIN).c_str(), 0600), 0);
               }),
               .told = MAIN,
               .setAside = {MAIN}},
        Damage{.name = "ALinkToAnEndlessDevice",
               .spoil = afterAStart([](const fs::path& folder) {
                   fs::remove(folder / MAIN);
                   // Reading /dev/zero never reaches an end, so a game that read the whole file
                   // before judging it would not come back.
                   fs::create_symlink("/dev/zero", folder / MAIN);
               }),
               .told = MAIN,
               .setAside = {MAIN}},
        Damage{.name = "AFileFarLargerThanAnySave",
               .spoil = afterAStart([](const fs::path& folder) {
                   // Sparse: it takes no room on the disk, yet reads as 256 MiB of zeros.
                   fs::resize_file(folder / MAIN, std::uintmax_t{1} << 28);
               }),
               .told = MAIN,
               .setAside = {MAIN}},
        Damage{.name = "AFolderInPlaceOfTheMainCopy",
               .spoil = afterAStart([](const fs::path& folder) {
                   fs::remove(folder / MAIN);
                   // The folder is given something inside, so that the row can tell whether it was
                   // set aside with its contents.
                   fs::create_directories(folder / MAIN / "inside");
               }),
               .told = MAIN,
               .setAside = {MAIN},
               .after =
                   [](const fs::path& folder, auto&) {
                       EXPECT_TRUE(fs::is_directory(folder / (MAIN + std::string(".damaged-1")) / "inside"));
                   }},
        Damage{.name = "AFolderInPlaceOfTheMirror",
               .spoil = afterAStart([](const fs::path& folder) {
                   fs::remove(folder / MIRROR);
                   fs::create_directories(folder / MIRROR);
               }),
               .told = MIRROR,
               .setAside = {MIRROR}},
        Damage{.name = "AMainCopyThatLinksOutOfTheFolder",
               .spoil = afterAStart([](const fs::path& folder) {
                   const fs::path elsewhere = folder.parent_path() / (folder.filename().string() + "-link");
                   // The sound copy itself moves out, so the link leads to a save with the right
                   // content. It is the link that must be refused.
                   fs::rename(folder / MAIN, elsewhere);
                   // A known mode to start from, so that a change of permissions made through the
                   // link shows up afterwards.
                   fs::permissions(elsewhere, fs::perms(0644));
                   fs::create_symlink(elsewhere, folder / MAIN);
               }),
               .told = MAIN,
               .setAside = {MAIN},
               .after =
                   [](const fs::path& folder, auto&) {
                       const fs::path elsewhere =
                           folder.parent_path() / (folder.filename().string() + "-link");
                       const auto mode = fs::status(elsewhere).permissions();
                       // Still 51161 and not 51162: the coin granted since must not have been
                       // written through the link.
                       EXPECT_EQ(Json::parse(bytesOf(elsewhere))["credits"], COINS);
                       // The file lies outside the test's folder, so the row clears it away
                       // itself. Its mode was read before this.
                       fs::remove(elsewhere);
                       EXPECT_EQ(mode, fs::perms(0644));
                   }},
        Damage{.name = "AKeyRespeltSoThatTheMainCopyStillReads",
               .spoil = afterAStart([](const fs::path& folder) {
                   // The result is still valid JSON with one unknown key, so parsing alone raises
                   // no error. The expected 51161 coins have to come from the mirror.
                   replaceText(folder / MAIN, "\"credits\"", "\"credita\"");
               }),
               .told = MAIN,
               .setAside = {MAIN},
               .after =
                   [](const fs::path& folder, auto&) {
                       // The copy set aside must hold the damaged bytes as they were, not a
                       // repaired text.
                       EXPECT_NE(bytesOf(folder / (MAIN + std::string(".damaged-1"))).find("\"credita\""),
                                 std::string::npos);
                   }},
        Damage{.name = "TheMusicSwitchRespelt",
               .spoil = afterAStart([](const fs::path& folder) {
                   // The general check that the music is still off shows whether the setting came
                   // from the mirror.
                   replaceText(folder / MAIN, "\"hasMusic\"", "\"hasMusiX\"");
               }),
               .told = MAIN,
               .setAside = {MAIN}},
        Damage{.name = "APriceChangedByAFlippedBit",
               .spoil = afterAStart([](const fs::path& folder) {
                   // A digit of a price, "8000" to "8400": still a save that reads.
                   replaceText(folder / MAIN, R"("price":8000)", R"("price":8400)");
               }),
               .told = MAIN,
               .setAside = {MAIN},
               .after =
                   [](auto&, auto&) {
                       // The boot filled this process's own ShopManager, so the prices the game
                       // really uses can be searched for the altered one.
                       for (const Category& category : ShopManager::getInstance().categories) {
                           EXPECT_EQ(std::ranges::count(category.productVector, 8400, &Product::price), 0);
                       }
                   }},
        Damage{.name = "BothCopiesDamagedApart",
               .spoil = afterAStart([](const fs::path& folder) {
                   // Each copy loses a different key: the main copy still has the awards and the
                   // mirror still has the coins. The row expects both 51161 coins and 14 stars, so
                   // neither copy is enough alone.
                   replaceText(folder / MAIN, "\"credits\"", "\"credita\"");
                   replaceText(folder / MIRROR, "\"awards\"", "\"awardz\"");
               }),
               .told = "both damaged",
               .setAside = {MAIN, MIRROR}},
        Damage{.name = "AMainCopyRestoredFromAnOlderBackup",
               .spoil = afterAStart([](const fs::path& folder) {
                   const TemporaryFolder backup;
                   fs::copy(folder, backup.path(), fs::copy_options::recursive);
                   // Takes both copies on to 51361 coins after the backup was made at 51161.
                   play(folder, "grant coins 200 \n wait 1");
                   // The check goes back together with its copy, so the two agree and the main
                   // copy looks sound by itself. Its age shows in comparison with the mirror,
                   // whose 51361 coins must win.
                   for (const char* file : {MAIN, "ShopInfoDataSecret.json.check"}) {
                       fs::copy_file(backup.path() / file, folder / file,
                                     fs::copy_options::overwrite_existing);
                   }
               }),
               .credits = COINS + 200,
               .told = "older than its mirror"},
        Damage{
            .name = "OtherProgramsDraftsInTheFolder",
            .spoil = afterAStart([](const fs::path& folder) {
                // The names end in ".tmp" like drafts, and two lie under "songs" and "Documents",
                // so neither the ending nor the place may be reason enough to delete them.
                for (const char* draft : {"letter.tmp", "songs/list.tmp", "Documents/Work/essay.tmp"}) {
                    fs::create_directories((folder / draft).parent_path());
                    writeBytes(folder / draft, "mine");
                }
            }),
            .after =
                [](const fs::path& folder, auto&) {
                    // Looked at after the boot and a further save, so a clearing at either moment
                    // would show.
                    for (const char* draft : {"letter.tmp", "songs/list.tmp", "Documents/Work/essay.tmp"}) {
                        EXPECT_EQ(bytesOf(folder / draft), "mine") << draft;
                    }
                }},
        Damage{.name = "ADataFolderUnderAFile", // as when XDG_DATA_HOME names a file
               .spoil = [](const fs::path& folder, auto&) { writeBytes(folder / "data", "not a folder"); },
               .popup = PopUpWindow::NO_SPACE_TITLE,
               .told = "cannot make the folder",
               .dataFolder = "data/zorvane",
               .after =
                   [](const fs::path& folder, const std::string& told) {
                       // The folder here is "data/zorvane" and its parent "data" is the plain
                       // file, so the message must name both the folder that was wanted and the
                       // file in its way.
                       EXPECT_NE(
                           told.find(folder.string() + ": " + folder.parent_path().string() + " is a file"),
                           std::string::npos)
                           << told;
                       // The scripted game refuses what it cannot do there.
                       ChildProcess grant({program, "--data-dir", folder, "-"}, "grant coins 5");
                       // play expects an exit status of 0, so this start is made directly: the
                       // grant must be refused with status 1 and the same title that the pop-up
                       // shows.
                       EXPECT_EQ(grant.exitStatus(), 1) << grant.errors();
                       EXPECT_NE(grant.errors().find(PopUpWindow::NO_SPACE_TITLE), std::string::npos)
                           << grant.errors();
                   }}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zorvane
