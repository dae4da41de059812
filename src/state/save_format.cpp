/*
 * Translates the saved game's values to and from JSON, refusing on the way in what does not fit.
 * Each decode overload passes its input through require, which throws Malformed, while the encode
 * overloads write without checking. Notices, awards and minigames are packed into flat arrays by a
 * FlatList, and the other records become objects whose keys come from a describe function, so each
 * of these layouts is stated once for both directions. Empty texts and absent optionals are
 * encoded as null, which decode itself refuses; decoded, in the header, handles null before decode
 * is called.
 */
#include "state/save_format.hpp"

#include "toolkit/save_reader.hpp"

#include <cmath>
#include <limits>

namespace zorvane::SaveFormat {

namespace {

constexpr double LARGEST_DATE_MS = 9e12; // what the system clock can still hold
// Just below 2 to the power of 53, up to which a double holds every whole number exactly.
constexpr double LARGEST_EXACT_NUMBER = 9e15;

void require(bool holds) {
    if (!holds) {
        throw Malformed();
    }
}

std::int64_t wholeNumber(const Json& json, double limit) {
    require(json.is_number());
    const double number = json;
    // Tested before the cast, which would be undefined for a number too large for 64 bits. 12.0
    // passes as 12, 12.5 is refused, and NaN fails the comparison.
    require(std::abs(number) <= limit && number == std::trunc(number));
    return static_cast<std::int64_t>(number);
}

// A flat list holds the members of all its records one after another.
template <class Record, class... Members>
struct FlatList {
    explicit FlatList(Members Record::*... members) : members(members...) {}

    void read(const Json& json, std::vector<Record>& list) const {
        // Twelve values make two awards of six members each, and thirteen are refused as a record
        // cut short. An empty array is a valid empty list.
        require(json.is_array() && json.size() % sizeof...(Members) == 0);
        list.resize(json.size() / sizeof...(Members));
        auto next = json.begin();
        for (Record& record : list) {
            // The fold over the comma operator runs strictly from left to right, so the values go
            // to the members in the order listed.
            std::apply([&](auto... member) { (decode(*next++, record.*member), ...); }, members);
        }
    }

    Json write(const std::vector<Record>& list) const {
        Json json = Json::array();
        for (const Record& record : list) {
            std::apply([&](auto... member) { (json.emplace_back(record.*member), ...); }, members);
        }
        return json;
    }

    std::tuple<Members Record::*...> members;
};

const FlatList NOTICES(&Notice::type, &Notice::title, &Notice::msg);
// This order is the stored layout. Swapping title and description, both texts, would still read
// old saves without an error but exchange the two.
const FlatList AWARDS(&Award::id, &Award::title, &Award::description, &Award::reward, &Award::unlocked,
                      &Award::claimed);
const FlatList MINIGAMES(&MinigameRecord::id, &MinigameRecord::best);

// The other lists hold objects, whose fields these name once for both directions.
void describe(ChestRecord& chest, auto field) {
    field("numStars", chest.numStars);
    field("claimed", chest.claimed);
}

void describe(TournamentRecord& tournament, auto field) {
    field("hasAcquired", tournament.hasAcquired);
    field("hasWon", tournament.hasWon);
    field("wins", tournament.wins);
}

void describe(Product& product, auto field) {
    field("label", product.label);
    field("price", product.price);
    field("hasAcquired", product.hasAcquired);
    field("hasSelected", product.hasSelected);
}

const Json& fieldOf(const Json& object, const char* name) {
    // Must come before the lookup, since indexing a constant JSON object with an absent key is
    // undefined. contains also answers false for anything that is not an object.
    require(object.contains(name));
    return object[name];
}

template <class Record>
void readObjects(const Json& json, std::vector<Record>& list) {
    require(json.is_array());
    list.clear();
    for (const Json& object : json) {
        // The record is appended first and filled in place, so a throw leaves a half-read entry in
        // the list.
        describe(list.emplace_back(),
                 [&](const char* name, auto& value) { decode(fieldOf(object, name), value); });
    }
}

template <class Record>
Json writeObjects(const std::vector<Record>& list) {
    Json json = Json::array();
    // Copies each record because describe takes a changeable reference, which reading needs.
    for (Record record : list) {
        // Starts as null and turns into an object when the first key is assigned.
        Json& object = json.emplace_back();
        describe(record, [&](const char* name, const auto& value) { object[name] = value; });
    }
    return json;
}

} // namespace

// More lenient than decode: a text counts too, if the reader gets through the whole of it and
// finds a number.
std::optional<double> numberIn(const Json& json) {
    if (json.is_string()) {
        const SaveReader::Reading reading = SaveReader::read(json.get_ref<const std::string&>());
        const bool isNumber = reading.isWhole() && reading.document->is_number();
        return isNumber ? std::optional(reading.document->get<double>()) : std::nullopt;
    }
    return json.is_number() ? std::optional(json.get<double>()) : std::nullopt;
}

void decode(const Json& json, bool& value) {
    require(json.is_boolean());
    value = json;
}

void decode(const Json& json, int& value) {
    // The limit applies to both signs, so the lowest number accepted is -2147483647.
    value = static_cast<int>(wholeNumber(json, std::numeric_limits<int>::max()));
}

void decode(const Json& json, double& value) {
    // Fractions are allowed here, unlike for int.
    require(json.is_number() && std::abs(json.get<double>()) <= LARGEST_EXACT_NUMBER);
    value = json;
}

void decode(const Json& json, std::string& value) {
    require(json.is_string());
    value = json;
}

void decode(const Json& json, std::optional<Date>& value) {
    value = Date(std::chrono::milliseconds(wholeNumber(json, LARGEST_DATE_MS)));
}

void decode(const Json& json, std::vector<int>& list) {
    require(json.is_array());
    list.clear();
    for (const Json& number : json) {
        decode(number, list.emplace_back());
    }
}

void decode(const Json& json, std::optional<std::vector<int>>& list) {
    // The optional gets a list before anything is read, so a stored empty array gives an empty
    // list rather than no list.
    decode(json, list.emplace());
}

void decode(const Json& json, std::vector<Notice>& list) {
    NOTICES.read(json, list);
}

void decode(const Json& json, std::vector<Award>& list) {
    AWARDS.read(json, list);
}

void decode(const Json& json, std::vector<MinigameRecord>& list) {
    MINIGAMES.read(json, list);
}

void decode(const Json& json, std::vector<ChestRecord>& list) {
    readObjects(json, list);
}

void decode(const Json& json, std::vector<TournamentRecord>& list) {
    readObjects(json, list);
}

void decode(const Json& json, std::vector<Category>& list) {
    require(json.is_array());
    list.clear();
    for (const Json& object : json) {
        Category& category = list.emplace_back();
        decode(fieldOf(object, "label"), category.label);
        readObjects(fieldOf(object, "productVector"), category.productVector);
    }
}

Json encode(bool value) {
    return value;
}

Json encode(int value) {
    return value;
}

Json encode(double value) {
    // Whole values are written as integers, 250.0 as 250, and 2.5 stays a fraction. Decoding
    // accepts both forms.
    return value == std::trunc(value) ? Json(std::llround(value)) : Json(value);
}

Json encode(const std::string& value) {
    return value.empty() ? Json() : Json(value);
}

Json encode(const std::optional<Date>& value) {
    // The tick count is written as it stands and decode takes it for milliseconds, so Date has to
    // tick in milliseconds.
    return value ? Json(value->time_since_epoch().count()) : Json();
}

Json encode(const std::vector<int>& list) {
    return list;
}

Json encode(const std::optional<std::vector<int>>& list) {
    // No list is written as null and an empty one as an empty array, which keeps the two apart on
    // loading.
    return list ? encode(*list) : Json();
}

Json encode(const std::vector<Notice>& list) {
    return NOTICES.write(list);
}

Json encode(const std::vector<Award>& list) {
    return AWARDS.write(list);
}

Json encode(const std::vector<MinigameRecord>& list) {
    return MINIGAMES.write(list);
}

Json encode(const std::vector<ChestRecord>& list) {
    return writeObjects(list);
}

Json encode(const std::vector<TournamentRecord>& list) {
    return writeObjects(list);
}

Json encode(const std::vector<Category>& list) {
    // Made an array from the start, so that an empty list is not written as null.
    Json json = Json::array();
    for (const Category& category : list) {
        // The selection is read from the products' flags, never from "selected".
        json.push_back({{"label", category.label},
                        {"productVector", writeObjects(category.productVector)},
                        {"selected", nullptr}});
    }
    return json;
}

} // namespace zorvane::SaveFormat
