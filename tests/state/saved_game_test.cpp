/*
 * Checks that the game's state comes back from its two saved copies, whole, damaged, cut short or
 * written in an older form. The fixture fixes the clock, starts a game and keeps what it saved as
 * the baseline. A test then changes the state by playing or edits the JSON, writes it to one copy
 * or to both, calls init again and compares what is stored afterwards. The state outlives a
 * restart within one process, so a test that wants to prove a load must start from a store that
 * differs from what is in memory.
 */
#include "platform/files.hpp"
#include "state/award_table.hpp"
#include "state/catalogue.hpp"
#include "state/plain_host.hpp"
#include "state/save_format.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

namespace zorvane {
namespace {

using namespace SharedInterface;
using Memory::Json;

// Awards are saved as one flat list, six values to a record. The record at position p starts at
// index p * 6, with its id there and its title one further on.
constexpr int VALUES_PER_AWARD = 6;
// Offset of the unlocked switch within a record: for position 2 it lies at index 2 * 6 + 4 = 16.
constexpr int UNLOCKED_PLACE = 4;

// Keeps the first `length` entries. The list must have at least that many, since an iterator past
// its end is not valid.
void truncate(Json& list, int length) {
    list.erase(list.begin() + length, list.end());
}

struct SavedGame : testing::Test {
    SavedGame() {
        // The clock is set before init, since a new game saves the day and month it starts on: the
        // 10 and 3 that the first test expects.
        Clock::simulate(LocalDate{2026, 3, 10, 12}.toDate());
        init(app);
        newGame = stored();
    }

    // Commits first, so that the file read shows the state as it is now. A file that cannot be
    // read throws here and fails the test.
    Json stored() const {
        Memory::commit();
        return Json::parse(Files::read(file).value());
    }

    // The main copy alone: as it differs from its check, its mirror loads.
    void restartFrom(const Json& store) {
        // What is still waiting to be saved goes to disk before the replacement, not over it.
        Memory::commit();
        // A failed assertion leaves this helper only, and the test that called it runs on.
        ASSERT_TRUE(Files::replace(file, store.dump()));
        init(app);
    }

    // Both copies, as a sync tool or a hand edit leaves them.
    void restartFromBoth(const Json& store) {
        Memory::commit();
        for (const std::filesystem::path& copy : {file, mirror}) {
            ASSERT_TRUE(Files::replace(copy, store.dump()));
        }
        init(app);
    }

    // Answers by deleting the file, so it is true once for each damaged load. The deletion also
    // lets the next damaged load use number 1 again, which the loops over many cases rely on.
    bool wasSetAside() const { return std::filesystem::remove(file.string() + ".damaged-1"); }

    // A new game as an earlier version saved it.
    Json olderGame(int version) const {
        struct Lengths {
            int awards, minigames, challenges, chests;
        };
        // One row for each version from 1 to 4, so version 2 takes row 1: 170 awards, 8 minigames,
        // 4 challenges and no chests.
        const Lengths lengths = std::array<Lengths, 4>{
            {{99, 6, 0, 0}, {170, 8, 4, 0}, {220, 8, 8, 9}, {370, 8, 10, 18}}}[version - 1];
        Json store = newGame;
        // Version 1 carries null in place of a number.
        store["shopVersionLabel"] = version == 1 ? Json() : Json(version);
        // Minigames are saved as pairs of number and best score, so the 6 of version 1 take 12
        // entries.
        truncate(store["minigames"], lengths.minigames * 2);
        truncate(store["challengeData"], lengths.challenges);
        truncate(store["surpriseData"], lengths.chests);
        truncate(store["awards"], lengths.awards * VALUES_PER_AWARD);
        for (int position = 0; position < lengths.awards; ++position) {
            // The bare title of the table goes back in, because a new game saves a few titles with
            // an exclamation mark added. Loading has to match such a record all the same.
            store["awards"][position * VALUES_PER_AWARD + 1] = awardTable()[position].title;
        }
        truncate(store["categories"], version == 1 ? CHALLENGES : THEMES);
        for (std::size_t category = 0; category < store["categories"].size(); ++category) {
            const std::vector<CatalogueProduct>& rows = catalogue()[category].products;
            Json& products = store["categories"][category]["productVector"];
            // Counts the rows that this version already had and keeps as many from the front. That
            // gives the right products only while the rows of a category stand in order of
            // version.
            truncate(products,
                     std::ranges::count_if(rows, [=](auto& row) { return row.version <= version; }));
            for (std::size_t index = 0; index < products.size(); ++index) {
                products[index]["label"] = rows[index].label;
            }
        }
        // These two keys are taken out for all four versions, so loading has to supply them.
        store.erase("tournamentData");
        store.erase("sfxVolume");
        return store;
    }

    PlainHost app;
    ShopManager& shop = ShopManager::getInstance();
    // Members are initialised in the order they are declared, so `app` must stay above the two
    // paths that are built from its folder.
    std::filesystem::path file = app.storage.folder / "ShopInfoDataSecret.json";
    std::filesystem::path mirror = app.storage.folder / "ShopInfoDataSecretmirror.json";
    // Filled at the end of the constructor. Tests copy it before they edit, so it stays the
    // baseline for every comparison.
    Json newGame;
};

TEST_F(SavedGame, AFirstRunStoresEverythingInItsAgreedShape) {
    // Counts the top-level keys, so a field added to the save or dropped from it fails here even
    // if no line below names it.
    EXPECT_EQ(newGame.size(), 58 + 4);
    const Json expected = Json::parse(R"({
        "init": true, "credits": 2000, "totalCoins": 2000, "shopVersionLabel": 5, "videoAccumulated": 40,
        "hasMusic": true, "sfxVolume": 1, "jorrsHairColor": 1, "lastDay": 10, "lastMonth": 3, "daysInARow": 0,
        "hasRoulleteStar": false, "isWendalsHairHightlighted": false, "hasPreviewMode": false,
        "lastBonusDate": null, "targetOffer": null, "shopTabScrollerPositions": null,
        "minigames": [1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0],
        "notifications": [0, "Welcome gift!", "Press open and receive your first gift!",
                          0, "Daily Bonus", "Come back everyday and get an amazing gift!"]})");
    for (const auto& [key, value] : expected.items()) {
        EXPECT_EQ(newGame.at(key), value) << key;
    }
    EXPECT_EQ(newGame["awards"].size(), 590 * VALUES_PER_AWARD);
    // Index 6 is the first value of the second record, which is its id.
    EXPECT_EQ(newGame["awards"][VALUES_PER_AWARD], ACH_CLAIMED);
    EXPECT_EQ(newGame["challengeData"], Json(std::vector(16, 0)));
    EXPECT_EQ(newGame["surpriseData"].back(), Json({{"numStars", 525}, {"claimed", false}}));
    EXPECT_EQ(newGame["tournamentData"][0], Json({{"hasAcquired", true}, {"hasWon", false}, {"wins", 0}}));
    // The label keeps its trailing spaces: it is compared exactly, and trimming it would change
    // the key.
    EXPECT_EQ(newGame["categories"][MASKS]["productVector"][0],
              Json({{"label", "None   "}, {"price", 0}, {"hasAcquired", true}, {"hasSelected", true}}));
    EXPECT_EQ(shop.getTotalUnlockedOnAll(), 16);
}

TEST_F(SavedGame, LabelsAndAwardsAreUniqueKeys) {
    std::set<std::string> labels;
    for (const Category& category : shop.categories) {
        for (const Product& product : category.productVector) {
            labels.insert(product.label);
        }
    }
    // A set drops repeats, so two products sharing a label would make it smaller than the number
    // of products.
    EXPECT_EQ(labels.size(), 209);

    std::set<int> ids;
    std::vector<int> marked;
    for (std::size_t position = 0; position < awards.size(); ++position) {
        ids.insert(awards[position].id);
        // Collects the awards whose title in play is the table's title plus an exclamation mark.
        // The four ids expected below pin down which these are.
        if (awards[position].title == awardTable()[position].title + "!") {
            marked.push_back(awards[position].id);
        }
        // The claim goes by title but is checked at this position, so a title shared by two awards
        // could mark the wrong record and fail.
        EXPECT_TRUE(claimAward(awards[position].title) && awards[position].claimed) << awards[position].title;
    }
    EXPECT_EQ(ids.size(), 590);
    EXPECT_EQ(marked, (std::vector{76, 177, 180, 424}));
    EXPECT_FALSE(claimAward("Secret #1"));
}

TEST_F(SavedGame, ProgressSurvivesARestart) {
    shop.getProduct("Candy Land");
    shop.selectProduct("Candy Land");
    SharedInterface::getAward(500); // the same number as every reward
    reportBestScore(MINIGAME_MAZE, 26);
    setShopTabScrollableYPosition(HATS, -300);
    getTargetOffer();
    lastBonusDate = Clock::now(); // held by reference, so saved with the rest
    const Json before = stored();

    // Loads a new game in between, so that the values checked below can only come from the file
    // and not from what was left in memory. The best score of 0 proves that the reset took place.
    restartFromBoth(newGame);
    ASSERT_EQ(getBestScore(MINIGAME_MAZE), 0);
    restartFromBoth(before);
    EXPECT_EQ(stored(), before);
    // A new game's 2000 coins less the 70 that Candy Land costs.
    EXPECT_EQ(shop.credits, 1930);
    EXPECT_EQ(getSelectedItemName(WORLDS), "Candy Land");
    EXPECT_EQ(std::ranges::find(awards, true, &Award::unlocked)->title, "Derp: Torv(t)");
    EXPECT_EQ(getBestScore(MINIGAME_MAZE), 26);
    EXPECT_EQ(getShopTabScrollableYPosition(HATS), -300);
    // A tab that was never scrolled answers -1, even though another tab has a stored position.
    EXPECT_EQ(getShopTabScrollableYPosition(MASKS), -1);
    EXPECT_EQ(lastBonusDate, Clock::now());
}

TEST_F(SavedGame, MissingValuesLoadAsTheirEmptyOrLeastValue) {
    Json store = newGame;
    // All five hold in a new game the value that loading gives them when absent, so the result can
    // be compared with the whole baseline. Their absence does not count as damage either.
    for (const char* key : {"spinTimes", "sfxVolume", "jorrsHairColor", "hasRatedApp", "lastOfferDate"}) {
        store.erase(key);
    }
    restartFromBoth(store);
    EXPECT_FALSE(wasSetAside());
    EXPECT_EQ(stored(), newGame);
}

// A JSON Patch of one operation. The path must exist in the document it is applied to, since
// replacing an absent value throws.
Json put(const char* path, const Json& value) {
    return Json::array({{{"op", "replace"}, {"path", path}, {"value", value}}});
}

// Removing an entry of a list moves the later ones up by one, which is how the cases below shift
// the records behind it.
Json cut(const char* path) {
    return Json::array({{{"op", "remove"}, {"path", path}}});
}

// Joins patches into one, applied in order, each on the result of those before. Two cuts of
// `/awards/1` thus remove what stood at 1 and at 2.
Json steps(std::initializer_list<Json> patches) {
    Json all = Json::array();
    for (const Json& patch : patches) {
        all.insert(all.end(), patch.begin(), patch.end());
    }
    return all;
}

// Adds a notice at the end of the queue.
Json notice(int type, const char* title, const char* message) {
    // The queue is a flat list of three values to a notice. Each operation appends at the end, so
    // they must come in the order type, title, message.
    Json patch = Json::array();
    for (const Json& value : {Json(type), Json(title), Json(message)}) {
        patch.push_back({{"op", "add"}, {"path", "/notifications/-"}, {"value", value}});
    }
    return patch;
}

TEST_F(SavedGame, AValueThatCannotBeUsedCostsItselfAlone) {
    // Moves many fields away from their starting values, so that a load which quietly fell back to
    // a new game would show up as a difference.
    shop.getProduct("Candy Land");
    shop.selectProduct("Candy Land");
    app.getAward(ACH_FIRSTGIFT); // the first record
    claimAward(awards.front().title);
    setSpinTimes();
    setSpinTimes(); // and a second star, which the records after the first hold
    reportBestScore(MINIGAME_MAZE, 26);
    setSfxVolume(SFX_QUIET);
    getTargetOffer();
    daysInARow = 3;
    lastBonusDate = Clock::now();
    const Json played = stored();
    ASSERT_EQ(getAmountOfUnlockedStars(), 2);

    // With its mirror intact a damaged file costs nothing.
    Json damaged = played;
    // 7 is no volume the game knows, so the main copy fails to load as it stands while the mirror
    // still holds the played game.
    damaged["sfxVolume"] = 7;
    restartFrom(damaged);
    EXPECT_TRUE(wasSetAside());
    EXPECT_EQ(stored(), played);

    // Free products are owned, and the first of each category is in use where it is free.
    Json catalogueOfNothing = newGame["categories"];
    for (Json& category : catalogueOfNothing) {
        for (Json& product : category["productVector"]) {
            // Comparing addresses picks out the first product of the category. The others are put
            // out of use, even where a new game has several in use at once.
            product["hasSelected"] = &product == &category["productVector"][0] && product["price"] == 0;
        }
    }
    // An empty patch: the load must give back the played game unchanged, because what was damaged
    // can be restored from the rest or from the built-in tables.
    const Json same = Json::array();
    // Both members are patches on the played game. For `/awards/4` set to "yes", the first award's
    // unlocked switch cannot be read and loads as false, and every other value must stay. Two
    // values cut from that record leave too little to read it, so it loses places 4 and 5, while
    // the records behind it keep theirs.
    const struct {
        Json damage;
        Json outcome;
        bool isSetAside = true; // where something of the file is lost
    } cases[]{
        // A code, which the settings never wrote beyond its last choice: loads as it starts.
        {put("/sfxVolume", 7), put("/sfxVolume", SFX_FULL)},
        {put("/jorrsHairColor", 12), put("/jorrsHairColor", 1)},
        {put("/lastDay", 32),
         notice(NOTIFICATION_GIFT, "Daily Bonus", "Come back everyday and get an amazing gift!")},
        {put("/lastBonusDate", "today"), put("/lastBonusDate", nullptr)},
        // A count: the nearest number that it can hold.
        {put("/daysInARow", "many"), put("/daysInARow", 0)},
        {put("/spinTimes", -1), put("/spinTimes", 0)},
        {put("/spinTimes", 1e12), put("/spinTimes", std::numeric_limits<int>::max())},
        {put("/videoAccumulated", -1e12), put("/videoAccumulated", -std::numeric_limits<int>::max())},
        {put("/spinTimes", "3"), put("/spinTimes", 3)},
        {put("/sfxVolume", " 2"), put("/sfxVolume", SFX_QUIET)},
        {put("/sfxVolume", "7"), put("/sfxVolume", SFX_FULL)},
        // Coins are whole, as they are shown and spent; a balance that is no number loads as a new game's.
        // Written as a text or with a fraction, they were plainly meant so, and nothing is lost.
        {put("/credits", "4800"), put("/credits", 4800), false},
        {put("/credits", 4800.7), put("/credits", 4801), false},
        {put("/credits", -5), put("/credits", 0)},
        {put("/credits", 3e9), put("/credits", std::numeric_limits<int>::max())},
        {put("/credits", "lots"), put("/credits", STARTING_COINS)},
        {put("/credits", Json::array()), put("/credits", STARTING_COINS)},
        // A switch: 0 and 1 are plain, anything else loads as it starts.
        {put("/hasMusic", 1), same},
        {put("/hasMusic", 0), put("/hasMusic", false)},
        {put("/hasMusic", "on"), same},
        {put("/init", 1), same},
        {put("/targetOffer", "Moon Boots"), put("/targetOffer", nullptr)},
        {notice(NOTIFICATION_GIFT, SPECIAL_GIFT_TITLE, "Moon Boots"),
         notice(NOTIFICATION_GIFT, SPECIAL_GIFT_TITLE, "")},
        // Lists and tables keep the entries that still read, and a record that lost or gained a value where
        // the
        // next one reads in place. A record stays in its place.
        {cut("/notifications/1"), put("/notifications/1", "")},
        {cut("/awards/1"), same},
        {Json::array({{{"op", "add"}, {"path", "/awards/3"}, {"value", "more"}}}), same},
        {steps({cut("/awards/1"), cut("/awards/1")}),
         steps({put("/awards/4", false), put("/awards/5", false)})},
        {put("/awards/4", "yes"), put("/awards/4", false)},
        {put("/awards/6", 0), same},
        {put("/minigames/2", 7), same},
        {put("/minigames/13", -5), put("/minigames/13", 0)},
        {cut("/minigames/12"), same},
        {Json::array({{{"op", "add"}, {"path", "/challengeData/-"}, {"value", 0}}}), same},
        {put("/surpriseData/3", 75), same},
        {put("/tournamentData", Json::array()), same},
        {cut("/categories/1/productVector/0"), same},
        {put("/categories/6/productVector/4/label", "Dash down!"), same},
        {put("/categories/2/productVector/1/price", "free"), same},
        {put("/categories/1/productVector/1/hasAcquired", "yes"), // and so it cannot be in use
         steps({put("/categories/1/productVector/1/hasAcquired", false),
                put("/categories/1/productVector/1/hasSelected", false),
                put("/categories/1/productVector/0/hasSelected", true)})},
        {put("/categories", "all of them"), put("/categories", catalogueOfNothing)},
        // Taken as lower than the lists show, the version would run steps again and clear what they start.
        {put("/shopVersionLabel", "5"), same},
        {cut("/shopVersionLabel"), same},
        {put("/shopVersionLabel", 2), same},
    };
    // Each case patches the played game afresh, so no damage carries over from the case before.
    for (const auto& [damage, outcome, isSetAside] : cases) {
        const std::string key = damage[0]["path"].get<std::string>().substr(1, std::string::npos);
        // The top-level key alone: `/awards/4` gives "awards", and a path with no second slash
        // gives its whole name. Only the first operation is looked at, so all the operations of a
        // case must touch the same field.
        const std::string field = key.substr(0, key.find('/'));
        SCOPED_TRACE(damage.dump());
        testing::internal::CaptureStderr();
        restartFromBoth(played.patch(damage));
        const std::string told = testing::internal::GetCapturedStderr();
        // One line in all, although both copies carry the same damage.
        EXPECT_EQ(std::ranges::count(told, '\n'), 1) << told;
        EXPECT_NE(told.find('"' + field + '"'), std::string::npos) << told;
        EXPECT_EQ(wasSetAside(), isSetAside);
        // Deletes the mirror's damaged copy too, for the same reason as the main one.
        EXPECT_EQ(std::filesystem::remove(mirror.string() + ".damaged-1"), isSetAside);

        const Json loaded = stored();
        // The difference is compared instead of the two documents, so a failure prints only the
        // values that are wrong.
        EXPECT_EQ(Json::diff(loaded, played.patch(outcome)), Json::array());
        // Both copies must agree again after the repair, or the next start would take the main one
        // for damaged.
        EXPECT_EQ(Files::read(mirror), Files::read(file));
        EXPECT_TRUE(SaveFormat::isSound(loaded));
    }
}

TEST_F(SavedGame, OfASaveCutShortAllThatEndsBeforeTheCutIsKeptAndTheRestBeginsAnew) {
    shop.getProduct("Candy Land");
    shop.selectProduct("Candy Land");
    app.getAward(ACH_FIRSTGIFT); // the first record
    setSpinTimes();
    setSpinTimes(); // and a second star, in a later record
    setSfxVolume(SFX_QUIET);
    hasMusic = false;
    const Json played = stored();
    const std::string bytes = Files::read(file).value();
    // The position just behind the first place where the text occurs, so a text that several
    // products share cuts at the first of them. The text must be in the save.
    const auto after = [&](const std::string& text) { return bytes.find(text) + text.size(); };
    const double credits = played["credits"];
    // The cuts run from late to early, and keys are saved in alphabetical order: awards,
    // categories, then credits. A cut within the categories therefore costs the coins but no star.
    // In the third case the label breaks off, yet both switches before it are complete, so Candy
    // Land stays in use; in the fourth the second switch is lost and the first world returns.
    const struct {
        std::size_t cut;
        double credits;
        int stars;
        int world;
    } cases[]{
        {bytes.find('\n', after("\"credits\": ")) + 1, credits, 2, 1},
        {after(R"({"hasAcquired":true,"hasSelected":true,"label":"Candy Land","price":70})"), STARTING_COINS,
         2, 1},
        {after(R"({"hasAcquired":true,"hasSelected":true,"label":"Cand)"), STARTING_COINS, 2, 1},
        {after(R"({"hasAcquired":true,"hasSel)"), STARTING_COINS, 2, 0},
        {after(R"("Open your first gift.",500,true,false,)"), STARTING_COINS, 1, 0},
    };
    for (const auto& [cut, balance, stars, world] : cases) {
        SCOPED_TRACE(bytes.substr(cut - 40, 40));
        // Makes sure that something really is cut off.
        ASSERT_LT(cut, bytes.size());
        // Both copies end at the same byte, so neither can make up for the other.
        for (const std::filesystem::path& copy : {file, mirror}) {
            ASSERT_TRUE(Files::replace(copy, bytes.substr(0, cut)));
        }
        testing::internal::CaptureStderr();
        init(app);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::ranges::count(told, '\n'), 1) << told;
        EXPECT_TRUE(wasSetAside());
        EXPECT_TRUE(std::filesystem::remove(mirror.string() + ".damaged-1"));

        EXPECT_EQ(shop.credits, balance);
        EXPECT_EQ(getAmountOfUnlockedStars(), stars);
        EXPECT_EQ(getSelectedItem(WORLDS), world);
        EXPECT_EQ(shop.findProduct("Candy Land").hasSelected, world == 1);
        const Json loaded = stored();
        EXPECT_TRUE(loaded["categories"][WORLDS]["productVector"][0]["hasSelected"] == (world == 0));
        // Even a cut within the first award must leave a list of full length, filled up with
        // awards as a new game has them.
        EXPECT_EQ(loaded["awards"].size(), newGame["awards"].size());
        // All after the cut is lost, and loads as in a new game.
        for (const char* key : {"sfxVolume", "hasMusic", "totalCoins", "videoAccumulated", "shopVersionLabel",
                                "surpriseData", "tournamentData", "minigames"}) {
            EXPECT_EQ(loaded[key], newGame[key]) << key;
        }
        EXPECT_TRUE(SaveFormat::isSound(loaded));
    }
    // Guards the loop above: the played volume differed from a new game's, so finding the new
    // game's value there means that it was lost.
    EXPECT_EQ(played["sfxVolume"], SFX_QUIET);
}

TEST_F(SavedGame, AProductInUseThatWasNeverOwnedLoadsAsItsCategorysFallback) {
    for (int category = CHARACTERS; category < TOTAL_CATEGORIES; ++category) {
        SCOPED_TRACE(category);
        Json store = newGame;
        Json& products = store["categories"][category]["productVector"];
        // Clears the whole category first, so the product set below is the only one in use and
        // loading has no valid choice to keep.
        for (Json& product : products) {
            product["hasSelected"] = false;
        }
        products.back()["hasSelected"] = true; // owned by no new game
        testing::internal::CaptureStderr();
        restartFromBoth(store);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find("\"categories\""), std::string::npos) << told;
        EXPECT_TRUE(wasSetAside());
        EXPECT_TRUE(std::filesystem::remove(mirror.string() + ".damaged-1"));

        // The fallback is the first product of the category.
        EXPECT_EQ(getSelectedItem(category), 0);
        const Json loaded = stored();
        Json expected = newGame;
        if (category == GAMEMODES) { // of which a new game has four in use, and the fallback is one
            for (const int mode : {1, 2, 3}) {
                expected["categories"][GAMEMODES]["productVector"][mode]["hasSelected"] = false;
            }
        }
        EXPECT_EQ(Json::diff(loaded, expected), Json::array());
    }
}

TEST_F(SavedGame, OutsideValuesCannotMakeTheSaveUnloadable) {
    // One above the highest colour taken, as the accepted 9 further down shows. A refused value
    // must leave the save as it was.
    EXPECT_FALSE(setSavedField("jorrsHairColor", 10));
    // Stricter than loading, which reads a 0 in the file as false: here a switch takes no number.
    EXPECT_FALSE(setSavedField("hasMusic", 0));
    EXPECT_FALSE(setSavedField("lastBonusDate", 5));
    EXPECT_FALSE(setSavedField("noSuchField", 5));
    EXPECT_EQ(stored(), newGame);
    EXPECT_TRUE(setSavedField("jorrsHairColor", 9));
    EXPECT_EQ(stored()["jorrsHairColor"], 9);
    EXPECT_EQ(getSavedField("jorrsHairColor"), Json(9));
}

TEST_F(SavedGame, EveryOlderVersionGrowsIntoANewGame) {
    for (const int version : {1, 2, 3, 4}) {
        restartFromBoth(olderGame(version));
        // Growing an older save is no damage, so nothing may be set aside.
        EXPECT_FALSE(wasSetAside()) << version;
        EXPECT_EQ(Json::diff(stored(), newGame), Json::array()) << version;
    }
}

TEST_F(SavedGame, EachStepRunsOnlyForSavesBelowIt) {
    for (const int version : {1, 2, 3, 4}) {
        SCOPED_TRACE(version);
        Json store = olderGame(version);
        // Values that the steps between versions read or clear. Which of them survive tells which
        // steps ran.
        store.update({{"giftsOpened", 3},
                      {"challengeWins", 7},
                      {"spinTimes", 2},
                      {"hasLipRing", true},
                      {"hasSkaddle", true},
                      {"hasOruvel", true},
                      {"hasFlimmet", true}});
        store["categories"][WORLDS]["productVector"][9]["hasAcquired"] = true;
        Json& songs = store["categories"][SONGS]["productVector"];
        // Puts the second song in use. Each of the four versions must still end on the first one,
        // as the last check says.
        songs[0]["hasSelected"] = false;
        songs[1]["hasAcquired"] = songs[1]["hasSelected"] = true;
        // The preview mode is expected above 50 stars, so 50 and 51 test both sides of that limit.
        const int stars = version == 4 ? 51 : 50;
        for (int position = 0; position < stars; ++position) {
            store["awards"][position * VALUES_PER_AWARD + UNLOCKED_PLACE] = true;
        }
        restartFromBoth(store);

        // The checks that compare the version follow one pattern: a save below the step's version
        // shows its effect, and one at or above it keeps what was stored. Spins, for example, drop
        // from 2 to 0 for version 1 alone.
        EXPECT_EQ(notifications.back().title == "Random Gift!", version < 2);
        EXPECT_EQ(shop.findProduct("Catch 'Em!").hasAcquired, version < 2);
        EXPECT_EQ(spinTimes, version < 2 ? 0 : 2);
        EXPECT_EQ(hasLipRing, version >= 3);
        EXPECT_EQ(challengePlays, version < 4 ? 11 : 0);
        EXPECT_EQ(hasPreviewMode, stars > 50);
        EXPECT_EQ(getAmountOfUnlockedStars(), stars);
        EXPECT_TRUE(shop.findProduct("Moon Cheese ").hasAcquired);
        EXPECT_EQ(getSelectedItem(SONGS), 0);
    }
}

} // namespace
} // namespace zorvane
