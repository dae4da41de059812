// A saved game damaged in one copy or in both, as the player meets it at the next start: the damage costs
// only what it touches.
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "state/award_ids.hpp"
#include "support/child_process.hpp"
#include "support/game_test.hpp"

#include <nlohmann/json.hpp>

#include <limits>

namespace zorvane {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr char MAIN[] = "ShopInfoDataSecret.json";
constexpr char MIRROR[] = "ShopInfoDataSecretmirror.json";
constexpr double COINS = 51161;
constexpr int STARS = 14;
constexpr double MOST_COINS = std::numeric_limits<int>::max();

struct Damage {
    const char* name;
    // Writes the copies of the save into the folder, damaged.
    std::function<void(const fs::path& folder, const std::string& save)> spoil;
    // As the game starts.
    double credits = COINS;
    int stars = STARS;
    const char* popup = "";
    const char* told = ""; // on standard error
    std::vector<const char*> setAside{};
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// The same damage to both copies.
auto both(std::function<void(std::string&)> spoil) {
    return [=](const fs::path& folder, std::string save) {
        spoil(save);
        for (const char* file : {MAIN, MIRROR}) {
            ASSERT_TRUE(Files::replace(folder / file, save));
        }
    };
}

auto mainOnly(std::function<void(std::string&)> spoil) {
    return [=](const fs::path& folder, std::string save) {
        ASSERT_TRUE(Files::replace(folder / MIRROR, save));
        spoil(save);
        ASSERT_TRUE(Files::replace(folder / MAIN, save));
    };
}

// Puts text in place of the first of the given text that follows the key.
auto replacing(std::string key, std::string was, std::string text) {
    return [=](std::string& save) {
        const std::size_t at = save.find(was, save.find('"' + key + '"'));
        ASSERT_NE(at, std::string::npos) << key;
        save.replace(at, was.size(), text);
    };
}

auto nested(int depth) {
    return replacing("challengeData", "[", std::string(depth, '[') + std::string(depth - 1, ']') + ",");
}

// 51,161 coins, 14 stars and the music off, as the game writes them: one key a line, and the coins well after
// the awards.
class DamagedSave : public GameTest, public testing::WithParamInterface<Damage> {
protected:
    void SetUp() override {
        const std::string program = Device::current().applicationDirectory / "zorvane-drive";
        ChildProcess firstStart({program, "--data-dir", folder.path(), "-"}, "wait 1\n");
        ASSERT_EQ(firstStart.exitStatus(), 0) << firstStart.errors();
        Json saved = Json::parse(Files::read(folder.path() / MAIN).value());
        saved["credits"] = static_cast<int>(COINS);
        saved["hasMusic"] = false;
        Json& awards = saved["awards"];
        for (int unlocked = 0, place = 0; unlocked < STARS; place += 6) {
            if (awards[place] < ACH_5STARS || awards[place] > ACH_50STARS) {
                awards[place + 4] = true;
                ++unlocked;
            }
        }
        save = "{";
        for (const auto& [key, value] : saved.items()) {
            save += (save.size() > 1 ? ",\n" : "\n") + Json(key).dump() + ": " + value.dump();
        }
        save += "\n}\n";
    }

    const TemporaryFolder folder;
    std::string save;
};

TEST_P(DamagedSave, CostsOnlyWhatItsDamageTouched) {
    const Damage& damage = GetParam();
    damage.spoil(folder.path(), save);
    testing::internal::CaptureStderr();
    boot({.game = {.dataDirectory = folder.path()}});
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find(damage.told), std::string::npos) << told;
    EXPECT_EQ(game->number("credits"), damage.credits);
    EXPECT_EQ(game->number("stars"), damage.stars);
    EXPECT_EQ(game->value("hasMusic"), damage.popup == std::string() ? "false" : "true");
    EXPECT_EQ(game->value("popup"), damage.popup);
    for (const char* file : {MAIN, MIRROR}) {
        const bool isSetAside = std::ranges::count(damage.setAside, file) > 0;
        EXPECT_EQ(fs::exists(folder.path() / (file + std::string(".damaged-1"))), isSetAside) << file;
    }

    run("home \n grant coins 1 \n wait 1");
    const Json saved = Json::parse(Files::read(folder.path() / MAIN).value());
    EXPECT_EQ(saved["credits"], std::min(damage.credits + 1, MOST_COINS)) << "as it is used";
    EXPECT_EQ(Files::read(folder.path() / MIRROR), Files::read(folder.path() / MAIN));
}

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
               R"(holds "credits" as 51160.6: loaded it as 51161)"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zorvane
