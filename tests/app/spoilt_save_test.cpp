// A saved game spoilt in both copies, as the player meets it at the next start.
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "state/award_ids.hpp"
#include "state/shared_interface.hpp"
#include "support/child_process.hpp"
#include "support/game_test.hpp"

#include <nlohmann/json.hpp>

namespace zorvane {
namespace {

using Json = nlohmann::json;

// One kind of damage and what the next start must make of it. The credits and stars are those
// after loading, and an empty popup means that none may be open.
struct Spoilt {
    const char* name;
    std::function<void(std::string& bytes)> spoil;
    double credits;
    int stars;
    const char* world;
    const char* told;               // on standard error
    bool isWholeFileSpoilt = false; // and so the line says where it was kept
    const char* popup = "";
};

// Changes one value and leaves the text valid JSON, so the damage lies in the value alone. The
// bytes must still parse when this is called.
void put(std::string& bytes, const char* key, const Json& value) {
    Json save = Json::parse(bytes);
    save[key] = value;
    bytes = save.dump();
}

// In a save that owns the first three worlds and uses the third.
void useTheSixthWorld(std::string& bytes) {
    Json save = Json::parse(bytes);
    for (Json& world : save["categories"][WORLDS]["productVector"]) {
        // Comparing addresses singles out the element at index 5. The others are all deselected,
        // so exactly one world is in use, and it is one that was never bought.
        world["hasSelected"] = &world == &save["categories"][WORLDS]["productVector"][5];
    }
    bytes = save.dump();
}

class SpoiltSave : public GameTest, public testing::WithParamInterface<Spoilt> {
protected:
    // 4800 coins and 14 stars, none of them for a count of stars, and Green Plains, Candy Land and Desert
    // owned, with Desert in use.
    void SetUp() override {
        // A real first start writes the save, so the test edits the layout the game itself
        // produces.
        const std::string program = Device::current().applicationDirectory / "zorvane-drive";
        ChildProcess firstStart({program, "--data-dir", folder.path(), "-"}, "wait 1\n");
        ASSERT_EQ(firstStart.exitStatus(), 0) << firstStart.errors();
        Json save = Json::parse(Files::read(file).value());
        save["credits"] = 4800;
        Json& awards = save["awards"];
        // The awards are one flat array with six entries to a star: the id comes first and the
        // unlocked flag four places on. Stars for a count of stars are passed over without being
        // counted, so the loop runs until 14 others are set.
        for (int unlocked = 0, place = 0; unlocked < 14; place += 6) {
            if (awards[place] < ACH_5STARS || awards[place] > ACH_50STARS) {
                awards[place + 4] = true;
                ++unlocked;
            }
        }
        Json& worlds = save["categories"][WORLDS]["productVector"];
        for (int index : {1, 2}) {
            worlds[index]["hasAcquired"] = true;
        }
        // Exactly one world may be selected. Moving the choice off the first makes a fall back to
        // Green Plains visible.
        worlds[0]["hasSelected"] = false;
        worlds[2]["hasSelected"] = true;
        bytes = save.dump();
    }

    // The folder is declared ahead of the path because the path is built from it.
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "ShopInfoDataSecret.json";
    std::string bytes;
};

TEST_P(SpoiltSave, LoadsAllThatStillReadsAndSaysWhereItKeptTheRest) {
    const Spoilt& spoilt = GetParam();
    // The same spoilt bytes go into both files, so no good copy is left to load instead.
    spoilt.spoil(bytes);
    for (const char* name : {"ShopInfoDataSecret.json", "ShopInfoDataSecretmirror.json"}) {
        ASSERT_TRUE(Files::replace(folder.path() / name, bytes));
    }
    // Capturing has to begin before the boot, since the message is written while the save loads.
    testing::internal::CaptureStderr();
    boot({.game = {.dataDirectory = folder.path()}});
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find(spoilt.told), std::string::npos) << told;
    if (spoilt.isWholeFileSpoilt) {
        EXPECT_NE(told.find(file.string() + ".damaged-1"), std::string::npos) << told;
    }
    EXPECT_EQ(game->number("credits"), spoilt.credits);
    EXPECT_EQ(game->number("stars"), spoilt.stars);
    EXPECT_EQ(SharedInterface::getSelectedItemName(WORLDS), spoilt.world);
    EXPECT_EQ(game->value("popup"), spoilt.popup);

    // A granted coin gives the game something to save. The new file must hold the loaded balance
    // plus one, while the spoilt bytes stay untouched under the other name.
    run("home \n grant coins 1 \n wait 1");
    const Json saved = Json::parse(Files::read(file).value());
    EXPECT_EQ(saved["credits"], spoilt.credits + 1) << "as it is used";
    EXPECT_EQ(Files::read(folder.path() / "ShopInfoDataSecret.json.damaged-1"), bytes);
}

// The save is dumped with its keys in alphabetical order, which decides what a cut loses. Cut
// inside "videoAccumulated", the text still holds awards, categories and credits, so 4800 and 14
// survive. Cut at Desert within the categories, it has kept the awards before them but not the
// credits after them, so the balance is 2000 and the world Green Plains. The stray comma goes just
// ahead of the closing brace. The last lambda names each test after its row, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    , SpoiltSave,
    testing::Values(
        // None left: the star for empty pockets as the game starts brings those for 5 and 15 stars.
        Spoilt{"CoinsBelowZero", [](auto& bytes) { put(bytes, "credits", -5); }, 0, 17, "Desert",
               R"("credits")"},
        Spoilt{"CoinsNoNumber", [](auto& bytes) { put(bytes, "credits", "lots"); }, 2000, 14, "Desert",
               R"("credits")"},
        Spoilt{"AWorldNeverBought", useTheSixthWorld, 4800, 14, "Green Plains", R"("categories")"},
        Spoilt{"ACommaOutOfPlace", [](auto& bytes) { bytes.insert(bytes.size() - 1, ","); }, 4800, 14,
               "Desert", "comma", true},
        Spoilt{"CutShort", [](auto& bytes) { bytes.resize(bytes.find("\"videoAccumulated\"") + 5); }, 4800,
               14, "Desert", "cut short", true},
        Spoilt{"CutWithinTheWorlds",
               [](auto& bytes) { bytes.resize(bytes.find(R"("hasSelected":true,"label":"Desert")")); }, 2000,
               14, "Green Plains", "cut short", true},
        Spoilt{"Unreadable", [](auto& bytes) { bytes = "\x1f\x8b garbage"; }, 2000, 0, "Green Plains",
               "started anew", true, "Oh no!"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zorvane
