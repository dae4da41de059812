// Brings a saved game up to the current version. A new game starts at the first and takes every step.
#include "state/award_table.hpp"
#include "state/catalogue.hpp"
#include "state/chest_table.hpp"
#include "state/save_versions.hpp"
#include "state/shared_interface.hpp"

#include <cmath>
#include <limits>
#include <ranges>
#include <set>

namespace zorvane {

using namespace SharedInterface;

namespace {

constexpr double PLAYS_PER_WIN = 1.6; // an estimate, for games saved before plays were counted
constexpr int STARS_FOR_EARLY_PREVIEW = 51;

void addProductsOf(int version) {
    ShopManager& shop = ShopManager::getInstance();
    // Stops at the first category newer than the version, so the catalogue has to list its
    // categories in order of version.
    for (int index = 0; index < TOTAL_CATEGORIES && catalogue()[index].version() <= version; ++index) {
        // Earlier passes have made sure that the lower positions exist, so a missing category is
        // exactly the next one to append. One that is already there is kept.
        if (index == std::ssize(shop.categories)) {
            shop.addNewCategory(catalogue()[index].label);
        }
        for (const CatalogueProduct& product : catalogue()[index].products) {
            // Only the products new in this very version are added, as the earlier ones came with
            // the earlier steps.
            if (product.version == version) {
                shop.addNewProduct(index, product.label, product.price);
            }
        }
    }
}

// The length is a target, not a number to add. A list of 5 grown to 8 calls recordAt with 5, 6 and
// 7, and a list that is already longer is left alone.
void growTo(auto& list, int length, auto recordAt) {
    while (std::ssize(list) < length) {
        list.push_back(recordAt(static_cast<int>(list.size())));
    }
}

void relabelProducts() {
    ShopManager& shop = ShopManager::getInstance();
    for (int category = 0; category < TOTAL_CATEGORIES; ++category) {
        const std::vector<CatalogueProduct>& rows = catalogue()[category].products;
        for (std::size_t index = 0; index < rows.size(); ++index) {
            // An empty newLabel means that the product keeps its label. Stored products are found
            // by position, so the shop must already hold a product for each catalogue row.
            if (!rows[index].newLabel.empty()) {
                shop.renameProduct(shop.categories[category].productVector[index].label,
                                   rows[index].newLabel);
            }
        }
    }
}

void renameAward(std::vector<Award>& table, int id, const std::string& title,
                 const std::string& description) {
    // The result is used without a test, so the id must be in the table.
    Award& award = *std::ranges::find(table, id, &Award::id);
    award.title = title;
    award.description = description;
}

// Claims go by title. Of two equal texts the earlier gains a mark.
void makeAwardTextsDistinct(std::vector<Award>& table) {
    // One set serves titles and descriptions alike, and the walk runs backwards so that the later
    // award keeps its text. If awards 1 and 5 are both titled "A", award 5 stays "A" and award 1
    // becomes "A!", or "A!!" if "A!" is also taken.
    std::set<std::string> laterTexts;
    for (Award& award : table | std::views::reverse) {
        for (std::string* text : {&award.description, &award.title}) {
            while (!laterTexts.insert(*text).second) {
                *text += '!';
            }
        }
    }
}

// What the last version changed in the texts of the whole table.
void relabelAwards(std::vector<Award>& table) {
    renameAward(table, ACH_CATCH_50, "Catch'Em: 30", "Score 30 points in Catch'Em.");
    renameAward(table, ACH_CATCH_70, "Catch'Em: 40", "Score 45 points in Catch'Em.");
    // Runs after the renames so that the new texts are compared as well.
    makeAwardTextsDistinct(table);
}

Award newAward(int position) {
    const AwardText& text = awardTable()[position];
    return Award{text.id, text.title, text.description, AWARD_REWARD};
}

void clearFlags(std::initializer_list<bool*> flags) {
    for (bool* flag : flags) {
        *flag = false;
    }
}

void migrateToVersion2() {
    // Emptied first because growTo keeps existing entries. The list then fills with zeros.
    challengeData.clear();
    addContentsOf(2);
    // Has to follow the new products, since it may hand one of the shop's products to a player who
    // already has the three pets.
    checkIfAllPetsHaveBeenUnlocked();
    if (giftsOpened > 0) {
        pushNotification(NOTIFICATION_GIFT, "Random Gift!", "Because you need coins to buy the new itens ;)");
    }
    lastBonusDate.reset();
    jorrsHairColor = 1;
    spinTimes = 0;
    clearFlags({&hasHairSpray, &hasRoulleteStar});
}

void migrateToVersion3() {
    surpriseData.clear();
    addContentsOf(3);
    clearFlags({&hasLipRing, &isBriscoUsingLipRing, &hasHairHighlight, &isWendalsHairHightlighted,
                &hasDrumSticks, &isTorvinUsingDrumsticks});
}

void migrateToVersion4() {
    addContentsOf(4);
    // The product is rounded to 64 bits and capped before it is narrowed. 3 wins give 4.8 and so 5
    // plays, while 2000000000 wins would give 3200000000 and are cut to 2147483647.
    challengePlays = static_cast<int>(
        std::min<std::int64_t>(std::llround(challengeWins * PLAYS_PER_WIN), std::numeric_limits<int>::max()));
    // Starts again from the first goal, so the next gain of coins walks through all the goals that
    // the total has already reached.
    currentGoalForTotalCoins = 0;
    clearFlags({&hasPizza, &isJorundHoldingPizza, &hasGlasses, &isTorvinWearingGlasses, &hasBeard,
                &isBriscoWithBeardOn, &hasShirtlessMode, &isWendalNaked});
}

void migrateToVersion5() {
    host().setSelectedSong(0); // the only one that needs no download
    tournamentData.clear();
    addContentsOf(5);
    // Needs the records that addContentsOf has just made. The later tournaments open one by one
    // through reportTournamentWin.
    tournamentData.front().hasAcquired = true;

    ShopManager& shop = ShopManager::getInstance();
    // The product is acquired before it is selected, because the save check refuses a product that
    // is in use but not owned.
    for (const int category : {THEMES, MASKS}) {
        const std::string& plain = catalogue()[category].products.front().label;
        shop.getProductForFree(plain);
        shop.selectProduct(plain);
    }
    // Comes after the loop above, which looks products up by their old catalogue labels.
    relabelProducts();

    relabelAwards(awards);

    if (getAmountOfUnlockedStars() >= STARS_FOR_EARLY_PREVIEW) {
        hasPreviewMode = true;
    }
    sfxVolume = SFX_FULL;
    clearFlags({&hasTournament, &hasEyebrowPiercing, &isJorundUsingPiercing});
}

struct Step {
    int version;
    void (*migrate)();
};

// Must ascend. The version number is raised after each step, so an entry for 5 placed first would
// cause the others to be skipped.
constexpr Step STEPS[]{
    {2, migrateToVersion2},
    {3, migrateToVersion3},
    {4, migrateToVersion4},
    {5, migrateToVersion5},
};

} // namespace

void addContentsOf(int version) {
    const SaveVersion lengths = saveVersion(version);
    addProductsOf(version);
    // The lengths are totals for the version, so the lists of a game that skipped nothing grow
    // only by the difference.
    growTo(awards, lengths.awards, newAward);
    growTo(minigames, lengths.minigames, [](int index) { return MinigameRecord{index + 1}; });
    growTo(challengeData, lengths.challenges, [](int) { return 0; });
    growTo(surpriseData, lengths.chests, [](int chest) { return ChestRecord{chestTable()[chest].numStars}; });
    growTo(tournamentData, lengths.tournaments, [](int) { return TournamentRecord{}; });
}

// Gives the award table with its original texts, or with the relabelled ones for the current
// version. Both are built at the first call and live until the program ends, so the reference
// stays valid.
const std::vector<Award>& awardRecords(int version) {
    static const std::array<std::vector<Award>, 2> tables = [] {
        std::array<std::vector<Award>, 2> tables;
        for (std::vector<Award>& table : tables) {
            growTo(table, TOTAL_AWARDS, newAward);
        }
        relabelAwards(tables[1]);
        return tables;
    }();
    // The comparison serves as the index: 1 for the current version, 0 for any other.
    return tables[version == CURRENT_VERSION];
}

void SharedInterface::checkShopVersion() {
    ShopManager& shop = ShopManager::getInstance();
    for (const Step& step : STEPS) {
        // A game at version 3 skips two entries and takes the steps to 4 and 5. The number is read
        // anew each time round.
        if (shop.getShopVersionNumber() < step.version) {
            step.migrate();
            shop.setShopVersionNumber(step.version);
        }
    }
    saveInitializedVariables();
}

} // namespace zorvane
