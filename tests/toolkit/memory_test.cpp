/*
 * Puts the saved store through damage, loss and a full disk, and checks what a later open gives
 * back. SetUp commits a store holding one coin, and the tests then change the two copies, or their
 * check files, behind the store's back and reopen it with initObject. The values, the files left
 * in the folder and the lines on standard error are the evidence. The store is reached through
 * free functions, so values in memory outlast a change to the files until initObject is called
 * again.
 */
#include "platform/files.hpp"
#include "platform/full_disk.hpp"
#include "state/plain_host.hpp"
#include "toolkit/memory.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zorvane {
namespace {

namespace fs = std::filesystem;
using Memory::Json;

struct MemoryTest : testing::Test {
    void SetUp() override {
        // In an empty folder initObject returns false, since there is no store to load. With true
        // here the later tests would start from someone else's data.
        ASSERT_FALSE(Memory::initObject("game"));
        Memory::setProperty("coins", 1);
        Memory::commit();
    }

    static Json onDisk(const fs::path& file) { return Json::parse(Files::read(file).value()); }
    // As an older game, which kept no checks, left it.
    static void overwrite(const fs::path& file, const char* bytes) {
        ASSERT_TRUE(Files::replace(file, bytes));
        // The check written with the earlier bytes would not fit the new ones. Without it the
        // store has to judge the copy by its contents alone, which is what the tests using this
        // helper are about.
        fs::remove(file.string() + ".check");
    }

    // Must stay above the two paths, because members are initialized in order of declaration and
    // both paths are built from its folder.
    TemporaryStorage storage;
    fs::path primary = storage.folder / "game.json";
    fs::path mirror = storage.folder / "gamemirror.json";
};

TEST_F(MemoryTest, AnEventsChangesReachBothFilesTogether) {
    Memory::setProperty("coins", 0);
    Memory::setText("hat", "Top \"hat\"");
    // Setters change memory alone, so before the commit the file still shows the one coin from
    // SetUp. The init mark is in the file although no test sets it: the store adds it itself.
    EXPECT_EQ(onDisk(primary), Json({{"init", true}, {"coins", 1}}));

    Memory::commit();
    EXPECT_EQ(onDisk(primary), Json({{"init", true}, {"coins", 0}, {"hat", "Top \"hat\""}}));
    EXPECT_EQ(onDisk(mirror), onDisk(primary));
    // Reopening reads the files again, so the text with its quotes has gone through escaping and
    // back.
    EXPECT_TRUE(Memory::initObject("game"));
    EXPECT_EQ(Memory::getText("hat"), "Top \"hat\"");
    EXPECT_TRUE(Memory::getProperty("shoes").is_null());
}

TEST_F(MemoryTest, UnchangedBytesAreNotWrittenAgain) {
    // A hard link is a second name for the same file. Were the primary replaced by a new file,
    // witness would go on naming the old one and the two would no longer be equivalent, even with
    // equal bytes.
    fs::create_hard_link(primary, storage.folder / "witness");
    Memory::initObject("game");
    Memory::setProperty("coins", 1);
    Memory::commit();
    EXPECT_TRUE(fs::equivalent(primary, storage.folder / "witness"));
}

TEST_F(MemoryTest, ADamagedPrimaryIsSetAsideAndTheMirrorLoaded) {
    int number = 0;
    // Four ways to be unusable: empty, cut off, valid JSON that is not an object, and an object
    // without the init mark. The last one parses without error, so parsing alone is not enough to
    // accept a copy.
    for (const char* damage : {"", "{\"init\": true, \"coi", "[true]", "{}"}) {
        overwrite(primary, damage);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Memory::initObject("game")) << damage;
        EXPECT_EQ(std::ranges::count(testing::internal::GetCapturedStderr(), '\n'), 1);
        // Earlier set-aside files stay in the folder, so the number climbs from 1 to 4. The read
        // gives an optional, and an absent file does not equal even the empty string, so the first
        // case still proves that the file exists.
        EXPECT_EQ(Files::read(primary.string() + ".damaged-" + std::to_string(++number)), damage);
        EXPECT_TRUE(fs::exists(primary)) << "a crash now must not look like a first run";
        Memory::commit();
        EXPECT_EQ(onDisk(primary)["coins"], 1);
    }
}

TEST_F(MemoryTest, WithBothDamagedBothAreKeptAndTheGameStartsAnew) {
    EXPECT_FALSE(Memory::isStartedAnew());
    overwrite(primary, "one");
    overwrite(mirror, "{\"coi");
    testing::internal::CaptureStderr();
    // The result is the same false as on a first run; isStartedAnew is what tells the loss of a
    // store apart from there having been none.
    EXPECT_FALSE(Memory::initObject("game"));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Memory::isStartedAnew());
    Memory::setProperty("coins", 2);
    Memory::commit();
    EXPECT_EQ(onDisk(primary), Json({{"init", true}, {"coins", 2}}));
    EXPECT_EQ(Files::read(primary.string() + ".damaged-1"), "one");
    EXPECT_EQ(Files::read(mirror.string() + ".damaged-1"), "{\"coi");
    // A single line has to name both set-aside files, as the loop below looks for each of them in
    // it.
    EXPECT_EQ(std::ranges::count(told, '\n'), 1) << told;
    for (const fs::path& file : {primary, mirror}) {
        EXPECT_NE(told.find(file.string() + ".damaged-1"), std::string::npos) << told;
    }

    // The commit above left two good copies, so this open loads them and clears the flag.
    EXPECT_TRUE(Memory::initObject("game"));
    EXPECT_FALSE(Memory::isStartedAnew()) << "only once";
}

// Notes whether it was told that values may have been lost.
bool wasToldOfACut = false;
std::optional<std::vector<Memory::Mend>> noteACut(Json&, bool isCut) {
    // Holds what the latest call was told. Both copies have the same bytes in each case that reads
    // it, so it makes no difference which of them was examined last.
    wasToldOfACut = isCut;
    // An empty list means that nothing had to be mended, so this callback does not influence which
    // copy is chosen.
    return std::vector<Memory::Mend>();
}

TEST_F(MemoryTest, OfACopyCutShortOrWithACommaOutOfPlaceEveryValueThatEndsBeforeTheFaultIsKept) {
    const struct {
        // A number that touches the end of the text may have lost digits, so it is dropped: a text
        // ending in [1, 2 gives just 1. With a space after it, as in "a": 3 followed by a blank,
        // the number has clearly ended and is kept.
        const char* bytes; // of both copies
        Json loaded;       // beside the mark, which a cut may take
        // False just for the cases whose sole fault is a comma before a closing bracket, where no
        // value is lost. A mismatched bracket counts as true although the text goes on after it.
        bool isCut;
    } cases[]{
        {R"({"coins": 120, "hats": [1, 22, {"a": 3, "b": "x"}], "init": true, "name": "Top)",
         {{"coins", 120}, {"hats", {1, 22, {{"a", 3}, {"b", "x"}}}}},
         true},
        {R"({"coins": 120, "hats": [1, 22, {"a": 3)",
         {{"coins", 120}, {"hats", {1, 22, Json::object()}}},
         true},
        {R"({"coins": 120, "hats": [1, 22, {"a": 3 )", {{"coins", 120}, {"hats", {1, 22, {{"a", 3}}}}}, true},
        {R"({"coins": 120, "hats": [1, 2)", {{"coins", 120}, {"hats", {1}}}, true},
        {R"({"coins": 120, "hats": [1, 22, tr)", {{"coins", 120}, {"hats", {1, 22}}}, true},
        {R"({"coins": 120, "hats":)", {{"coins", 120}}, true},
        {R"({"coins": 120, "ha)", {{"coins", 120}}, true},
        {"{\"coins\": 120, \"hats\": [1,\n\t], \"init\": true,\r\n}", {{"coins", 120}, {"hats", {1}}}, false},
        {R"({"coins": 120, "name": "a, ] \", }", "init": true,})",
         {{"coins", 120}, {"name", "a, ] \", }"}},
         false},
        // Damaged within, rather than cut short.
        {R"({"coins": 120, "hats": [1, 22}, "init": true})", {{"coins", 120}, {"hats", {1, 22}}}, true},
    };
    for (const auto& [bytes, loaded, isCut] : cases) {
        SCOPED_TRACE(bytes);
        overwrite(primary, bytes);
        overwrite(mirror, bytes);
        testing::internal::CaptureStderr();
        // True although neither copy is whole: values rescued from a damaged copy count as an
        // existing store, not as a new start.
        EXPECT_TRUE(Memory::initObject("game", noteACut));
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(Memory::isStartedAnew());
        EXPECT_EQ(wasToldOfACut, isCut);
        // Both copies are damaged alike, yet the player's log gets one line for the pair.
        EXPECT_EQ(std::ranges::count(told, '\n'), 1) << told;
        EXPECT_NE(told.find(primary.string() + ".damaged-1"), std::string::npos) << told;
        Memory::commit();
        Json expected = loaded;
        // The mark is back after the commit even where the cut had taken it from both copies.
        expected["init"] = true;
        EXPECT_EQ(onDisk(primary), expected);
        for (const fs::path& file : {primary, mirror}) {
            EXPECT_EQ(Files::read(file.string() + ".damaged-1"), bytes);
            // Without this the next case's file would be numbered 2 and the checks for number 1
            // would read old bytes.
            fs::remove(file.string() + ".damaged-1");
        }
    }

    // Of two copies cut short, the one that kept more.
    overwrite(primary, R"({"coins": 120, "hats": [1)");
    // The last number of each copy touches the end and is dropped. That leaves the primary no hats
    // and the mirror 1 and 22, so the mirror is loaded although the primary comes first.
    overwrite(mirror, R"({"coins": 120, "hats": [1, 22, 3)");
    EXPECT_TRUE(Memory::initObject("game"));
    EXPECT_EQ(Memory::getProperty("hats"), Json({1, 22}));
}

TEST_F(MemoryTest, AMissingFileIsRewrittenFromTheOtherAndOnlyBothMissingIsAFirstRun) {
    // The second round depends on the first: the mirror that now has to replace the primary is the
    // one the first commit rewrote.
    for (const fs::path& lost : {mirror, primary}) {
        fs::remove(lost);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Memory::initObject("game")) << lost;
        EXPECT_EQ(Memory::getProperty("coins"), 1) << lost;
        Memory::commit();
        EXPECT_EQ(onDisk(lost), onDisk(lost == primary ? mirror : primary)) << lost;
        // The comparison on the right is a bool used as a count: one line when the primary is
        // lost, none when the mirror is.
        EXPECT_EQ(std::ranges::count(testing::internal::GetCapturedStderr(), '\n'), lost == primary) << lost;
    }
    // Exactly the store's own files may remain, so a leftover temporary or set-aside file fails
    // here.
    EXPECT_EQ(Files::list(storage.folder), Memory::filesOf("game"));

    fs::remove(primary);
    fs::remove(mirror);
    // Just the two copies are removed, not their check files, and this still counts as a first
    // run.
    EXPECT_FALSE(Memory::initObject("game"));
    EXPECT_TRUE(Memory::getProperty("coins").is_null());
}

// Counts a negative number as a value that cannot be used, and mends it to 0.
std::optional<std::vector<Memory::Mend>> mendNegatives(Json& store, bool) {
    std::vector<Memory::Mend> mended;
    for (auto& [key, value] : store.items()) {
        // The type test has to come first. The JSON library orders values of different types by
        // type, with booleans before numbers, so the init mark true would compare as less than 0
        // and be overwritten.
        if (value.is_number() && value < 0) {
            value = 0;
            mended.push_back({key});
        }
    }
    // The length of this list is what the copies are compared by; the keys in it are named in the
    // report.
    return mended;
}

TEST_F(MemoryTest, OfTwoDamagedCopiesTheOneWithTheFewestValuesMendedIsLoadedAndBothAreKept) {
    // In the second case the primary needs one mend and the mirror two, so the primary is loaded
    // with coins mended to 0 and hats still 2. In the third the counts are turned round and the
    // mirror wins with coins 5. In the last, the mirror is no object at all, so the primary is
    // used despite its missing mark.
    const struct {
        const char* primary;
        const char* mirror;
        Json loaded;
        std::vector<std::string> named; // as unusable
        std::ptrdiff_t lines;
    } cases[]{
        {R"({"init": true, "coins": -1})", R"({"init": true, "coins": 1})", {{"coins", 1}}, {}, 1},
        {R"({"init": true, "coins": -1, "hats": 2})",
         R"({"init": true, "coins": -1, "hats": -2})",
         {{"coins", 0}, {"hats", 2}},
         {"coins"},
         1},
        {R"({"init": true, "coins": -1, "hats": -2})",
         R"({"init": true, "coins": 5, "hats": -2})",
         {{"coins", 5}, {"hats", 0}},
         {"hats"},
         2},
        {R"({"coins": 3})", "[]", {{"coins", 3}}, {"init"}, 1},
    };
    for (const auto& [primaryBytes, mirrorBytes, loaded, named, lines] : cases) {
        SCOPED_TRACE(primaryBytes);
        overwrite(primary, primaryBytes);
        overwrite(mirror, mirrorBytes);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Memory::initObject("game", mendNegatives));
        const std::string told = testing::internal::GetCapturedStderr();
        for (const auto& [key, value] : loaded.items()) {
            EXPECT_EQ(Memory::getProperty(key), value) << key;
        }
        for (const std::string& key : named) {
            // The quotes are part of the search, so the key has to be reported as a quoted name
            // and a chance match inside a path does not count.
            EXPECT_NE(told.find('"' + key + '"'), std::string::npos) << told;
        }
        EXPECT_EQ(std::ranges::count(told, '\n'), lines) << told;

        Memory::commit();
        EXPECT_EQ(onDisk(primary), onDisk(mirror));
        EXPECT_EQ(Files::read(primary.string() + ".damaged-1"), primaryBytes);
        // A sound mirror is not set aside.
        EXPECT_EQ(Files::read(mirror.string() + ".damaged-1").has_value(), !named.empty());
        // Clears the set-aside files of either copy, so that the next case's numbering starts at 1
        // again.
        for (const fs::path& file : Files::list(storage.folder)) {
            if (file.string().ends_with("damaged-1")) {
                fs::remove(file);
            }
        }
    }
}

// Changes one copy's bytes and leaves its check as it was, as a failing disk would.
void spoil(const fs::path& file, const std::string& text, const std::string& by) {
    std::string bytes = Files::read(file).value();
    // Replaces the first match. The text must occur in the file, as replace throws when given the
    // position find returns for no match.
    bytes.replace(bytes.find(text), text.size(), by);
    ASSERT_TRUE(Files::replace(file, bytes));
}

TEST_F(MemoryTest, EachCopysCheckTellsDamageThatStillReadsAndWhichSoundCopyIsNewer) {
    Memory::setProperty("hats", 2);
    Memory::commit();
    // A copy and its check belong together: with one of them from another save, the pair would
    // look damaged. value() throws if either file is absent, so a pair is complete.
    const auto keep = [&](const fs::path& file) {
        return std::pair{Files::read(file).value(), Files::read(file.string() + ".check").value()};
    };
    const auto putBack = [](const fs::path& file, const auto& kept) {
        ASSERT_TRUE(Files::replace(file, kept.first));
        ASSERT_TRUE(Files::replace(file.string() + ".check", kept.second));
    };
    // Taken between the two commits: a sound pair with coins 1 and hats 2, against coins 3 in the
    // pairs kept below.
    const auto older = keep(primary);
    Memory::setProperty("coins", 3);
    Memory::commit();
    const auto sound = std::pair{keep(primary), keep(mirror)};
    const struct {
        const char* name;
        std::function<void()> damage;
        Json loaded;
        std::vector<fs::path> setAside;
    } cases[]{
        {"a value changed",
         [&] { spoil(primary, "\"coins\": 3", "\"coins\": 7"); },
         {{"coins", 3}, {"hats", 2}},
         {primary}},
        {"a key respelt",
         [&] { spoil(primary, "\"coins\"", "\"coinz\""); },
         {{"coins", 3}, {"hats", 2}},
         {primary}},
        {"the mirror changed",
         [&] { spoil(mirror, "\"hats\": 2", "\"hats\": 0"); },
         {{"coins", 3}, {"hats", 2}},
         {mirror}},
        {"the main copy older", [&] { putBack(primary, older); }, {{"coins", 3}, {"hats", 2}}, {}},
        {"stopped between a check and its copy",
         [&] {
             // Commits coins 4 to both copies, then puts the mirror's former bytes back beside its
             // new check. The store in memory still comes from the case before, so hats stays 2.
             // The mirror is then out of step with its check, but it is a leftover of an
             // interrupted save and must not be set aside as damaged.
             const std::string mirrorBefore = Files::read(mirror).value();
             Memory::setProperty("coins", 4);
             Memory::commit();
             ASSERT_TRUE(Files::replace(mirror, mirrorBefore));
         },
         {{"coins", 4}, {"hats", 2}},
         {}},
        {"both changed apart",
         [&] {
             // Now neither copy is right as a whole: coins 3 is left in the mirror and hats 2 in
             // the primary. Picking one file would give a wrong value, so the load has to decide
             // value by value.
             spoil(primary, "\"coins\": 3", "\"coins\": 9");
             spoil(mirror, "\"hats\": 2", "\"hats\": 8");
         },
         {{"coins", 3}, {"hats", 2}},
         {primary, mirror}},
        {"both changed apart, one beyond reading",
         [&] {
             spoil(primary, "\"coins\": 3", "\"coins\": 9");
             // Spoils the opening brace, so the mirror no longer parses as an object, yet the
             // coins 3 within it must still win over the primary's 9.
             spoil(mirror, "{", "x\x01");
         },
         {{"coins", 3}, {"hats", 2}},
         {primary, mirror}},
    };
    for (const auto& [name, damage, loaded, setAside] : cases) {
        SCOPED_TRACE(name);
        // Restores the files but not the store in memory, which keeps what the previous case
        // loaded until initObject runs.
        putBack(primary, sound.first);
        putBack(mirror, sound.second);
        damage();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Memory::initObject("game"));
        const std::string told = testing::internal::GetCapturedStderr();
        for (const auto& [key, value] : loaded.items()) {
            EXPECT_EQ(Memory::getProperty(key), value) << key;
        }
        for (const fs::path& file : {primary, mirror}) {
            const bool isSetAside = std::ranges::count(setAside, file) > 0;
            EXPECT_EQ(fs::exists(file.string() + ".damaged-1"), isSetAside) << file;
            if (isSetAside) {
                EXPECT_NE(told.find(file.string()), std::string::npos) << told;
            }
            fs::remove(file.string() + ".damaged-1");
        }
        Memory::commit();
        EXPECT_EQ(onDisk(primary), onDisk(mirror));
    }
}

TEST_F(MemoryTest, AFullDiskKeepsTheLastGoodFilesAndIsTriedAgainLater) {
    {
        // The disk counts as full while this object lives, so the block's end is what gives the
        // space back.
        const FullDisk full;
        EXPECT_FALSE(Memory::testAvailability());
        Memory::setProperty("coins", 2);
        Memory::commit();
    }
    EXPECT_EQ(Files::list(storage.folder), Memory::filesOf("game"));
    // There is space again, but one tick after a failed write the store is still waiting, so this
    // commit leaves the files at 1.
    Clock::advanceTick();
    Memory::commit();
    EXPECT_EQ(onDisk(primary)["coins"], 1);
    EXPECT_EQ(onDisk(mirror)["coins"], 1);

    // The retry takes place inside a commit, so time alone is not enough. Ten seconds of ticks
    // outlast the pause, and the unsaved 2 then reaches both the disk and the check below.
    for (int tick = 0; tick < 10 * TICKS_PER_SECOND; ++tick) {
        Clock::advanceTick();
        Memory::commit();
    }
    EXPECT_EQ(onDisk(primary)["coins"], 2);
    EXPECT_TRUE(Memory::testAvailability());
}

TEST_F(MemoryTest, ReopeningOnAFullDiskKeepsWhatIsUnsaved) {
    {
        const FullDisk full;
        Memory::setProperty("coins", 2);
        // The files still say 1, since the change could not be saved. Loading them here would
        // throw away the 2 that exists in memory alone.
        EXPECT_TRUE(Memory::initObject("game"));
    }
    EXPECT_EQ(Memory::getProperty("coins"), 2);
}

} // namespace
} // namespace zorvane
