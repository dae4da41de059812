// Mends a damaged saved game before any of it is used: a value that cannot be used costs itself alone, and
// what still reads around it is kept.
#include "state/award_table.hpp"
#include "state/catalogue.hpp"
#include "state/chest_table.hpp"
#include "state/save_format.hpp"
#include "state/save_versions.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace zorvane::SaveFormat {

namespace {

using Mends = std::vector<std::string>;

const Json NO_LIST = Json::array();

std::optional<bool> switchIn(const Json& json) {
    if (json.is_boolean()) {
        return json.get<bool>();
    }
    if (json.is_number() && (json == 0 || json == 1)) { // written by hand or by another tool
        return json == 1;
    }
    return std::nullopt;
}

std::optional<std::string> textIn(const Json& json) {
    return json.is_string() ? std::optional(json.get<std::string>()) : std::nullopt;
}

// Exactly as it is, or nothing.
std::optional<int> wholeIn(const Json& json) {
    int number = 0;
    try {
        decode(json, number);
    } catch (const Malformed&) {
        return std::nullopt;
    }
    return number;
}

// A count: the nearest whole number from the least up.
std::optional<int> countIn(const Json& json, int least = 0) {
    const auto number = numberIn(json);
    if (!number) {
        return std::nullopt;
    }
    constexpr double MOST = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::round(*number), static_cast<double>(least), MOST));
}

const Json& member(const Json& object, const char* name) {
    static const Json none;
    return object.is_object() && object.contains(name) ? object[name] : none;
}

// Puts the mended value in place and notes its key, when it differs from the stored one.
void settle(Json& store, const char* key, Json value, Mends& mended) {
    const Json& stored = member(store, key);
    if (value == stored || (stored.is_null() && value.is_array() && value.empty())) {
        return;
    }
    store[key] = std::move(value);
    mended.emplace_back(key);
}

// The stored entry for a known one: the entry that has its label, else the entry in its place when that one
// has no label that is known. So neither a lost entry nor a spoilt label moves the others.
const Json* entryFor(const Json& list, std::size_t index, auto isOwn, auto isKnown) {
    if (index < list.size() && isOwn(list[index])) {
        return &list[index];
    }
    for (const Json& entry : list) {
        if (isOwn(entry)) {
            return &entry;
        }
    }
    return index < list.size() && !isKnown(list[index]) ? &list[index] : nullptr;
}

std::size_t lengthWithin(const Json& list, std::ptrdiff_t least, std::ptrdiff_t greatest) {
    return static_cast<std::size_t>(std::clamp(std::ssize(list), least, greatest));
}

// A version can be told from how long its lists are: a list is never shorter than its version made it.
int versionOfLists(const Json& store) {
    const auto lowestFor = [](std::size_t length, auto lengthIn) {
        int version = FIRST_VERSION;
        while (version < CURRENT_VERSION && std::cmp_less(lengthIn(version), length)) {
            ++version;
        }
        return version;
    };
    const auto size = [&](const char* key) {
        return member(store, key).is_array() ? member(store, key).size() : 0;
    };
    const auto dueCategories = [](int version) {
        return std::ranges::count_if(catalogue(), [=](auto& known) { return known.version() <= version; });
    };
    return std::max({lowestFor(size("awards") / 6, [](int v) { return saveVersion(v).awards; }),
                     lowestFor(size("minigames") / 2, [](int v) { return saveVersion(v).minigames; }),
                     lowestFor(size("challengeData"), [](int v) { return saveVersion(v).challenges; }),
                     lowestFor(size("surpriseData"), [](int v) { return saveVersion(v).chests; }),
                     lowestFor(size("tournamentData"), [](int v) { return saveVersion(v).tournaments; }),
                     lowestFor(size(CATEGORIES_KEY), dueCategories)});
}

// A version below what the lists hold, or one that cannot be read and would be taken for none, would run
// steps again and clear the lists and switches that they start.
int mendVersion(Json& store, Mends& mended) {
    const Json& stored = member(store, VERSION_KEY);
    const auto number = wholeIn(stored);
    const int version = std::max(std::clamp(number.value_or(FIRST_VERSION), FIRST_VERSION, CURRENT_VERSION),
                                 versionOfLists(store));
    if (version > FIRST_VERSION ? number != version : !(stored.is_null() || number)) {
        settle(store, VERSION_KEY, version > FIRST_VERSION ? Json(version) : Json(), mended);
    }
    return version;
}

// Coins are whole, and are shown and spent as the nearest whole number in range. A balance written as a text
// or with a fraction was plainly meant so, and loses nothing; one that is no number at all loads as a new
// game's.
void mendCredits(Json& store, Mends& mended, std::vector<Memory::Mend>& rewritten) {
    const Json& credits = member(store, CREDITS_KEY);
    if (credits.is_null()) {
        return;
    }
    const auto number = numberIn(credits);
    const Json loaded =
        encode(number ? std::clamp(std::round(*number), 0.0, MOST_CREDITS) : double{STARTING_COINS});
    if (number && loaded == std::round(*number) && loaded != credits) {
        constexpr std::size_t LONGEST = 40;
        const std::string read = credits.dump();
        rewritten.push_back({CREDITS_KEY, false,
                             std::string("holds \"") + CREDITS_KEY + "\" as " +
                                 (credits.is_string() ? "the text " : "") +
                                 (read.size() > LONGEST ? read.substr(0, LONGEST) + "..." : read) +
                                 ": loaded it as " + loaded.dump()});
        store[CREDITS_KEY] = loaded;
        return;
    }
    settle(store, CREDITS_KEY, loaded, mended);
}

// Before the last version a renamed product may have either label.
bool hasLabelOf(const Json& product, const CatalogueProduct& row, int version) {
    const auto* label = member(product, "label").get_ptr<const std::string*>();
    if (!label || row.newLabel.empty()) {
        return label && *label == row.label;
    }
    return *label == row.newLabel || (version < CURRENT_VERSION && *label == row.label);
}

Json mendedProduct(const Json* stored, const CatalogueProduct& row, int version) {
    Json product = stored && stored->is_object() ? *stored : Json::object();
    if (!hasLabelOf(product, row, version)) {
        product["label"] = row.newLabel.empty() || version < CURRENT_VERSION ? row.label : row.newLabel;
    }
    const auto price = wholeIn(member(product, "price"));
    product["price"] = price && *price >= PRIZE_ONLY ? *price : row.price;
    // A new game owns every free product.
    product["hasAcquired"] = switchIn(member(product, "hasAcquired")).value_or(row.price == 0);
    product["hasSelected"] = switchIn(member(product, "hasSelected")).value_or(false);
    return product;
}

Json mendedProducts(const Json& stored, const CatalogueCategory& known, int version) {
    const Json& list = stored.is_array() ? stored : NO_LIST;
    const auto due = std::ranges::count_if(known.products, [=](auto& row) { return row.version <= version; });
    Json products = Json::array();
    for (std::size_t index = 0; index < lengthWithin(list, due, std::ssize(known.products)); ++index) {
        const CatalogueProduct& row = known.products[index];
        const Json* entry = entryFor(
            list, index, [&](const Json& entry) { return hasLabelOf(entry, row, version); },
            [&](const Json& entry) {
                return std::ranges::any_of(known.products,
                                           [&](auto& other) { return hasLabelOf(entry, other, version); });
            });
        products.push_back(mendedProduct(entry, row, version));
    }
    return products;
}

// Only an owned product can be in use. Where none is, as when the one in use was lost or never owned, the
// category falls back on its first product, and shows it in use, as a new game does with a free one.
Json mendedSelection(Json products, const CatalogueCategory& known) {
    for (Json& product : products) {
        if (product["hasSelected"] == true && product["hasAcquired"] != true) {
            product["hasSelected"] = false;
        }
    }
    const bool isAnyInUse =
        std::ranges::any_of(products, [](const Json& product) { return product["hasSelected"] == true; });
    if (!isAnyInUse && !products.empty() && products[0]["hasAcquired"] == true &&
        known.products.front().price == 0) {
        products[0]["hasSelected"] = true;
    }
    return products;
}

// By the category's place, and within it by the product's label. Owned products that still read stay owned.
void mendCatalogue(Json& store, int version, Mends& mended) {
    const Json& stored = member(store, CATEGORIES_KEY);
    const Json& list = stored.is_array() ? stored : NO_LIST;
    const auto due =
        std::ranges::count_if(catalogue(), [=](auto& known) { return known.version() <= version; });
    Json categories = Json::array();
    for (std::size_t index = 0; index < lengthWithin(list, due, TOTAL_CATEGORIES); ++index) {
        const CatalogueCategory& known = catalogue()[index];
        const Json* entry = entryFor(
            list, index, [&](const Json& entry) { return textIn(member(entry, "label")) == known.label; },
            [&](const Json& entry) {
                const auto label = textIn(member(entry, "label"));
                return std::ranges::any_of(catalogue(), [&](auto& other) { return label == other.label; });
            });
        Json category = entry && entry->is_object() ? *entry : Json{{"selected", nullptr}};
        category["label"] = known.label;
        category["productVector"] =
            mendedSelection(mendedProducts(member(category, "productVector"), known, version), known);
        categories.push_back(std::move(category));
    }
    settle(store, CATEGORIES_KEY, std::move(categories), mended);
}

std::set<std::string> productLabels(const Json& store) {
    std::set<std::string> labels;
    for (const Json& category : member(store, CATEGORIES_KEY)) {
        for (const Json& product : member(category, "productVector")) {
            labels.insert(member(product, "label").get<std::string>());
        }
    }
    return labels;
}

// The records of a flat list, `width` values each, by their place. When the length is a multiple of the width
// each record is in its place, and `mendAt` mends it value by value. Otherwise values were lost or added
// somewhere: the records that read as they are, wherever they start, are kept where `placeOf` puts them, and
// so is a record that lost or gained one value when the next record reads right after it. Of the ways to mend
// it, the one most like the new record at its place (`recordAt`) is taken.
std::map<std::size_t, Json> flatRecords(const Json& list, std::size_t width, auto mendAt, auto placeOf,
                                        auto recordAt) {
    std::map<std::size_t, Json> records;
    if (!list.is_array()) {
        return records;
    }
    const auto valuesFrom = [&](std::size_t first, std::size_t length) {
        Json values = Json::array();
        for (std::size_t value = first; value < first + length; ++value) {
            values.push_back(list[value]);
        }
        return values;
    };
    if (list.size() % width == 0) {
        for (std::size_t first = 0; first < list.size(); first += width) {
            records[first / width] = mendAt(valuesFrom(first, width), first / width);
        }
        return records;
    }
    std::size_t next = 0; // the place after the last record kept
    const auto placeFor = [&](const Json& record) -> std::optional<std::size_t> {
        const std::optional<std::size_t> place = placeOf(record, next);
        return place && !records.contains(*place) ? place : std::nullopt;
    };
    const auto readsAsItIs = [&](const Json& record) {
        const auto place = placeFor(record);
        return place && mendAt(record, *place) == record;
    };
    const auto startsRecord = [&](std::size_t first) {
        return first == list.size() ||
               (first + width <= list.size() && readsAsItIs(valuesFrom(first, width)));
    };
    for (std::size_t first = 0; first < list.size();) {
        std::size_t taken = 0;
        std::size_t bestPlace = 0;
        Json best;
        std::ptrdiff_t bestLikeness = -1;
        const auto consider = [&](const Json& record, std::size_t length, std::size_t slot) {
            const auto place = placeFor(record);
            if (!place) {
                return;
            }
            const Json mended = mendAt(record, *place);
            const Json like = recordAt(*place);
            std::ptrdiff_t likeness = 0;
            for (std::size_t value = 0; value < width; ++value) {
                if (value != slot && mended[value] != record[value]) {
                    return;
                }
                likeness += value < like.size() && mended[value] == like[value];
            }
            if (likeness > bestLikeness) {
                best = mended;
                bestPlace = *place;
                bestLikeness = likeness;
                taken = length;
            }
        };
        if (first + width <= list.size() && readsAsItIs(valuesFrom(first, width))) {
            consider(valuesFrom(first, width), width, width);
        } else if (first + width - 1 <= list.size() && startsRecord(first + width - 1)) { // a value lost
            for (std::size_t slot = 0; slot < width; ++slot) {
                Json record = valuesFrom(first, width - 1);
                record.insert(record.begin() + static_cast<std::ptrdiff_t>(slot), Json());
                consider(record, width - 1, slot);
            }
        }
        if (taken == 0 && first + width + 1 <= list.size() && startsRecord(first + width + 1)) { // one added
            for (std::size_t slot = 0; slot <= width; ++slot) {
                Json record = valuesFrom(first, width + 1);
                record.erase(record.begin() + static_cast<std::ptrdiff_t>(slot));
                consider(record, width + 1, width);
            }
        }
        if (taken == 0) {
            ++first;
            continue;
        }
        records[bestPlace] = std::move(best);
        next = bestPlace + 1;
        first += taken;
    }
    return records;
}

Json flattened(const std::map<std::size_t, Json>& records, std::size_t length, auto recordAt) {
    Json list = Json::array();
    for (std::size_t place = 0; place < length; ++place) {
        const auto found = records.find(place);
        for (const Json& value : found == records.end() ? recordAt(place) : found->second) {
            list.push_back(value);
        }
    }
    return list;
}

std::size_t lengthOf(const std::map<std::size_t, Json>& records, std::size_t due, std::size_t most) {
    return std::clamp(records.empty() ? 0 : records.rbegin()->first + 1, due, most);
}

Json mendedAwards(const Json& stored, int version) {
    const std::vector<Award>& known = awardRecords(version);
    const auto recordAt = [&](std::size_t place) {
        const Award& award = known[place];
        return Json::array({award.id, award.title, award.description, AWARD_REWARD, false, false});
    };
    const auto mendAt = [&](Json record, std::size_t place) {
        if (place >= known.size()) {
            return record;
        }
        const Award& award = known[place];
        record[0] = award.id; // a record never moves
        if (!record[1].is_string()) {
            record[1] = award.title;
        }
        if (!record[2].is_string()) {
            record[2] = award.description;
        }
        record[3] = wholeIn(record[3]).value_or(AWARD_REWARD);
        record[4] = switchIn(record[4]).value_or(false);
        record[5] = switchIn(record[5]).value_or(false);
        return record;
    };
    // A record that lost its id is the one after the last.
    const auto placeOf = [&](const Json& record, std::size_t next) -> std::optional<std::size_t> {
        if (record[0].is_null()) {
            return next;
        }
        const auto found = std::ranges::find(known, wholeIn(record[0]).value_or(-1), &Award::id);
        return found == known.end() ? std::nullopt : std::optional<std::size_t>(found - known.begin());
    };
    auto records = flatRecords(stored, 6, mendAt, placeOf, recordAt);
    std::erase_if(records, [&](auto& record) { return record.first >= known.size(); });
    return flattened(records, lengthOf(records, saveVersion(version).awards, known.size()), recordAt);
}

Json mendedMinigames(const Json& stored, int version) {
    const auto mendAt = [](Json record, std::size_t place) {
        record[0] = static_cast<int>(place) + 1;
        record[1] = countIn(record[1]).value_or(0);
        return record;
    };
    const auto placeOf = [](const Json& record, std::size_t next) -> std::optional<std::size_t> {
        const int id = record[0].is_null() ? static_cast<int>(next) + 1 : wholeIn(record[0]).value_or(0);
        return id >= 1 && id <= TOTAL_MINIGAMES ? std::optional<std::size_t>(id - 1) : std::nullopt;
    };
    const auto recordAt = [](std::size_t place) { return Json::array({place + 1, 0}); };
    auto records = flatRecords(stored, 2, mendAt, placeOf, recordAt);
    std::erase_if(records, [](auto& record) { return record.first >= TOTAL_MINIGAMES; }); // a list too long
    return flattened(records, lengthOf(records, saveVersion(version).minigames, TOTAL_MINIGAMES), recordAt);
}

// A special gift that names no product becomes a draw.
Json mendedNotices(const Json& stored, const std::set<std::string>& labels) {
    const auto mendAt = [&](Json record, std::size_t) {
        record[0] = wholeIn(record[0]).value_or(NOTIFICATION_GIFT);
        record[1] = textIn(record[1]).value_or("");
        const std::string message = textIn(record[2]).value_or("");
        const bool isGiftOfNothing = record[1] == SPECIAL_GIFT_TITLE && !message.empty() &&
                                     !labels.contains(message) &&
                                     message.find(COIN_GIFT_MARK) == std::string::npos;
        record[2] = isGiftOfNothing ? "" : message;
        return record;
    };
    const auto placeOf = [](const Json&, std::size_t next) { return std::optional(next); };
    const auto recordAt = [](std::size_t) { return Json::array(); };
    const auto records = flatRecords(stored, 3, mendAt, placeOf, recordAt);
    return flattened(records, records.size(), recordAt);
}

Json mendedEntries(const Json& stored, std::ptrdiff_t due, std::ptrdiff_t most, auto entryAt) {
    const Json& list = stored.is_array() ? stored : NO_LIST;
    Json entries = Json::array();
    for (std::size_t index = 0; index < lengthWithin(list, due, most); ++index) {
        entries.push_back(entryAt(index < list.size() ? list[index] : Json(), index, entries));
    }
    return entries;
}

void mendLists(Json& store, int version, Mends& mended) {
    const SaveVersion due = saveVersion(version);
    settle(store, "notifications", mendedNotices(member(store, "notifications"), productLabels(store)),
           mended);
    settle(store, "awards", mendedAwards(member(store, "awards"), version), mended);
    settle(store, "minigames", mendedMinigames(member(store, "minigames"), version), mended);
    settle(
        store, "challengeData",
        mendedEntries(member(store, "challengeData"), due.challenges, TOTAL_CHALLENGES,
                      [](const Json& wins, std::size_t, const Json&) { return countIn(wins).value_or(0); }),
        mended);
    settle(store, "surpriseData",
           mendedEntries(member(store, "surpriseData"), due.chests, TOTAL_CHESTS,
                         [](const Json& stored, std::size_t index, const Json&) {
                             Json chest = stored.is_object() ? stored : Json::object();
                             const auto stars = wholeIn(member(chest, "numStars"));
                             chest["numStars"] = stars && *stars >= 0 ? *stars : chestTable()[index].numStars;
                             chest["claimed"] = switchIn(member(chest, "claimed")).value_or(false);
                             return chest;
                         }),
           mended);
    settle(store, "tournamentData",
           mendedEntries(member(store, "tournamentData"), due.tournaments, TOTAL_TOURNAMENTS,
                         [](const Json& stored, std::size_t index, const Json& earlier) {
                             Json cup = stored.is_object() ? stored : Json::object();
                             const int wins = countIn(member(cup, "wins")).value_or(0);
                             const bool isWon = switchIn(member(cup, "hasWon")).value_or(wins > 0);
                             // Winning one opens the next.
                             const bool isOpen = index == 0 || member(earlier.back(), "hasWon") == true;
                             cup["wins"] = wins;
                             cup["hasWon"] = isWon;
                             cup["hasAcquired"] =
                                 switchIn(member(cup, "hasAcquired")).value_or(isOpen || isWon);
                             return cup;
                         }),
           mended);
    if (const Json& positions = member(store, "shopTabScrollerPositions"); !positions.is_null()) {
        settle(store, "shopTabScrollerPositions",
               positions.is_array()
                   ? mendedEntries(positions, 0, std::ssize(positions),
                                   [](const Json& y, std::size_t, const Json&) {
                                       return countIn(y, -std::numeric_limits<int>::max()).value_or(-1);
                                   })
                   : Json(),
               mended);
    }
}

void mendOffer(Json& store, Mends& mended) {
    if (const auto offer = textIn(member(store, "targetOffer"));
        offer && *offer != NO_OFFER && !offer->empty() && !productLabels(store).contains(*offer)) {
        settle(store, "targetOffer", Json(), mended);
    }
}

// Another program's file, or a file of the game that is no save, holds none of the saved game's keys.
bool holdsASavedValue(const Json& store) {
    const std::vector<std::string> fields = SharedInterface::sharedVariables();
    return std::ranges::any_of(store.items(), [&](const auto& item) {
        const std::string& key = item.key();
        return key == CREDITS_KEY || key == CATEGORIES_KEY || key == VERSION_KEY ||
               std::ranges::find(fields, key) != fields.end();
    });
}

// What a file cut short lost after the cut, it lost in a game of the current version, which every start
// writes.
void fillLost(Json& store, Mends& mended) {
    for (const auto& [key, value] :
         {std::pair{VERSION_KEY, CURRENT_VERSION}, {CREDITS_KEY, STARTING_COINS}}) {
        if (!store.contains(key)) {
            store[key] = value;
            mended.emplace_back(key);
        }
    }
    fillLostFields(store, mended);
}

} // namespace

std::optional<std::vector<Memory::Mend>> mend(Json& store, bool isCut) {
    if (!holdsASavedValue(store)) {
        return std::nullopt;
    }
    Mends mended;
    std::vector<Memory::Mend> told;
    if (isCut) {
        fillLost(store, mended);
    }
    const int version = mendVersion(store, mended);
    mendCredits(store, mended, told);
    mendCatalogue(store, version, mended);
    mendFields(store, mended);
    mendOffer(store, mended);
    mendLists(store, version, mended);
    for (std::string& key : mended) {
        told.push_back({std::move(key)});
    }
    return told;
}

} // namespace zorvane::SaveFormat
