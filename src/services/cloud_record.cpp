/*
 * Converts the game state to the backend's record and back. ofDevice writes the state as a request
 * body; the constructor reads a fetched record into checked members, and restore later applies
 * them to the game state and the shop. Since all checks happen in the constructor, a malformed
 * record throws before any game state has been touched. Lists are matched by position, so the
 * order of awards, products and categories is part of the format.
 */
#include "services/cloud_record.hpp"

#include "services/date_text.hpp"
#include "state/save_format.hpp"

#include <algorithm>

namespace zorvane {

namespace {

using Json = nlohmann::json;
namespace State = SharedInterface;

void require(bool holds, const std::string& field) {
    if (!holds) {
        throw std::runtime_error("the record's " + field + " is malformed");
    }
}

template <class T>
T strictly(const Json& json) {
    T value{};
    SaveFormat::decode(json, value);
    return value;
}

// Most fields hold JSON inside a text.
Json unpacked(const Json& record, const char* field) {
    return Json::parse(strictly<std::string>(record.at(field)));
}

int amountIn(const Json& record, const char* field) {
    const int amount = strictly<int>(record.at(field));
    require(amount >= 0, field);
    return amount;
}

template <class T>
std::vector<T> listIn(const Json& record, const char* field, auto isInRange) {
    const auto list = strictly<std::vector<T>>(unpacked(record, field));
    require(std::ranges::all_of(list, isInRange), field);
    return list;
}

// Reads the pairs that flagsOf writes: [1,0,1,1] gives the first item true and false, the second
// true and true. An odd count, or a number other than 0 and 1, throws.
std::vector<bool> flagsIn(const Json& json, const char* field) {
    const auto numbers = strictly<std::vector<int>>(json);
    require(numbers.size() % 2 == 0 && std::ranges::all_of(numbers, [](int n) { return n == 0 || n == 1; }),
            field);
    return {numbers.begin(), numbers.end()};
}

std::string checkedMetadata(const Json& record) {
    const Json fields = unpacked(record, "metadata");
    require(fields.is_object(), "metadata");
    Json known = Json::object();
    for (const auto& [name, value] : fields.items()) {
        // Unknown names are dropped, while a known name with an unacceptable value throws.
        // totalCoins is passed over because it has its own field in the record, which restore
        // applies separately.
        if (name != "totalCoins" && State::getSavedField(name)) {
            require(State::canSetSavedField(name, value), name);
            known[name] = value;
        }
    }
    return known.dump();
}

std::string metadataOfDevice() {
    nlohmann::ordered_json fields;
    for (const std::string& name : State::sharedVariables()) {
        // A date is stored as a number, but is not one.
        if (const Json value = *State::getSavedField(name); State::canSetSavedField(name, value)) {
            fields[name] = value;
        }
    }
    return fields.dump();
}

// The two member pointers let the same code serve awards and products. An award that is unlocked
// but not claimed adds 1, 0.
template <class Item>
std::vector<int> flagsOf(const std::vector<Item>& items, bool Item::*first, bool Item::*second) {
    std::vector<int> flags;
    for (const Item& item : items) {
        flags.insert(flags.end(), {item.*first, item.*second});
    }
    return flags;
}

// Over the indexes that both copies hold.
template <class Local, class Remote>
void mergeEach(std::vector<Local>& local, const std::vector<Remote>& remote, auto merge) {
    // With five local entries and three remote ones, indexes 0 to 2 are merged and the last two
    // local entries keep their values.
    for (std::size_t i = 0; i < std::min(local.size(), remote.size()); ++i) {
        merge(local[i], remote[i]);
    }
}

} // namespace

std::string CloudRecord::ofDevice(const std::string& playerID) {
    using SaveFormat::encode;
    const ShopManager& shop = ShopManager::getInstance();
    Json shopFlags = Json::array();
    for (const Category& category : shop.categories) {
        shopFlags.push_back(flagsOf(category.productVector, &Product::hasAcquired, &Product::hasSelected));
    }
    // The values made with dump() are sent as text holding JSON, which unpacked parses again on
    // the way back. The player id, date, credits and totalCoins are stored directly, and a missing
    // bonus date is written as null.
    return Json{
        {"playerID", playerID},
        {"metadata", metadataOfDevice()},
        {"awards", encode(flagsOf(State::awards, &Award::unlocked, &Award::claimed)).dump()},
        {"minigames", encode(State::minigames).dump()},
        {"surpriseData", encode(State::surpriseData).dump()},
        {"challengeData", encode(State::challengeData).dump()},
        {"tournamentData", encode(State::tournamentData).dump()},
        {"lastBonusDate", State::lastBonusDate ? Json(DateText::write(*State::lastBonusDate)) : Json()},
        {"shopInfo", shopFlags.dump()},
        {"credits", encode(shop.credits)},
        {"totalCoins", State::totalCoins},
    }
        .dump();
}

CloudRecord::CloudRecord(const Json& record)
    : totalCoins(amountIn(record, "totalCoins")), metadata(checkedMetadata(record)),
      awards(flagsIn(unpacked(record, "awards"), "awards")), credits(amountIn(record, "credits")) {
    int lastId = 0;
    minigames = listIn<MinigameRecord>(record, "minigames",
                                       [&](auto& game) { return game.id == ++lastId && game.best >= 0; });
    surpriseData =
        listIn<ChestRecord>(record, "surpriseData", [](auto& chest) { return chest.numStars >= 0; });
    challengeData = listIn<int>(record, "challengeData", [](int wins) { return wins >= 0; });
    tournamentData =
        listIn<TournamentRecord>(record, "tournamentData", [](auto& cup) { return cup.wins >= 0; });

    // Null is valid and leaves lastBonusDate empty, but a text that DateText::read refuses makes
    // the whole record fail.
    if (const Json& date = record.at("lastBonusDate"); !date.is_null()) {
        lastBonusDate = DateText::read(strictly<std::string>(date));
        require(lastBonusDate.has_value(), "lastBonusDate");
    }

    const Json categories = unpacked(record, "shopInfo");
    require(categories.is_array(), "shopInfo");
    for (const Json& category : categories) {
        shopInfo.push_back(flagsIn(category, "shopInfo"));
    }
}

// The rule differs by field: best scores and challenge wins keep the higher value, while awards,
// tournaments, the bonus date, credits and totalCoins take the cloud's. A local best of 40 against
// a remote 30 stays 40. Saving comes last so that it covers all of these changes.
void CloudRecord::restore() const {
    const Json fields = Json::parse(metadata);
    for (const auto& [name, value] : fields.items()) {
        State::setSavedField(name, value);
    }
    restoreAwards();
    mergeEach(State::minigames, minigames,
              [](auto& local, auto& remote) { local.best = std::max(local.best, remote.best); });
    mergeEach(State::surpriseData, surpriseData,
              [](auto& local, auto& remote) { local.claimed = remote.claimed; });
    mergeEach(State::challengeData, challengeData,
              [](int& local, int remote) { local = std::max(local, remote); });
    mergeEach(State::tournamentData, tournamentData, [](auto& local, auto& remote) { local = remote; });
    State::lastBonusDate = lastBonusDate;
    restoreShop();
    State::totalCoins = totalCoins;
    State::saveInitializedVariables();
}

void CloudRecord::restoreAwards() const {
    for (std::size_t i = 0; i < State::awards.size(); ++i) {
        // Awards beyond the record's list are reset, unlike entries skipped by mergeEach. With
        // four flags, award 1 reads flags 2 and 3, and award 2 becomes locked and unclaimed.
        const bool isListed = 2 * i < awards.size();
        State::awards[i].unlocked = isListed && awards[2 * i];
        State::awards[i].claimed = isListed && awards[2 * i + 1];
    }
}

void CloudRecord::restoreShop() const {
    ShopManager& shop = ShopManager::getInstance();
    mergeEach(shop.categories, shopInfo, [](Category& category, const Flags& flags) {
        // Two flags belong to one product, so six flags cover three products; products after those
        // keep their state.
        for (std::size_t i = 0; i < std::min(category.productVector.size(), flags.size() / 2); ++i) {
            category.productVector[i].hasAcquired = flags[2 * i];
            category.productVector[i].hasSelected = flags[2 * i + 1];
        }
    });
    shop.credits = credits;
}

} // namespace zorvane
