// How the saved game's values look as JSON. For this folder's sources and the cloud copy only.
#pragma once

#include "state/shared_interface.hpp"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace zorvane::SaveFormat {

using Json = Memory::Json;

inline constexpr char CREDITS_KEY[] = "credits";
inline constexpr char CATEGORIES_KEY[] = "categories";
inline constexpr char VERSION_KEY[] = "shopVersionLabel";
inline constexpr double MOST_CREDITS = std::numeric_limits<int>::max(); // what a counter can show

// A stored value of the wrong type or shape.
struct Malformed : std::runtime_error {
    Malformed() : std::runtime_error("malformed saved value") {}
};

// These throw `Malformed`; they never convert between types.
void decode(const Json& json, bool& value);
void decode(const Json& json, int& value);
void decode(const Json& json, double& value);
void decode(const Json& json, std::string& value);
void decode(const Json& json, std::optional<Date>& value);
void decode(const Json& json, std::vector<int>& list);
void decode(const Json& json, std::optional<std::vector<int>>& list);
void decode(const Json& json, std::vector<Notice>& list);
void decode(const Json& json, std::vector<Award>& list);
void decode(const Json& json, std::vector<MinigameRecord>& list);
void decode(const Json& json, std::vector<ChestRecord>& list);
void decode(const Json& json, std::vector<TournamentRecord>& list);
void decode(const Json& json, std::vector<Category>& list);

Json encode(bool value);
Json encode(int value);
Json encode(double value);
Json encode(const std::string& value);
Json encode(const std::optional<Date>& value);
Json encode(const std::vector<int>& list);
Json encode(const std::optional<std::vector<int>>& list);
Json encode(const std::vector<Notice>& list);
Json encode(const std::vector<Award>& list);
Json encode(const std::vector<MinigameRecord>& list);
Json encode(const std::vector<ChestRecord>& list);
Json encode(const std::vector<TournamentRecord>& list);
Json encode(const std::vector<Category>& list);

// A number, or the number that a text spells, as a hand or another tool may have written it.
std::optional<double> numberIn(const Json& json);

// Null gives the type's empty value.
template <class T>
T decoded(const Json& json) {
    T value{};
    if (!json.is_null()) {
        decode(json, value);
    }
    return value;
}

template <class T>
T decoded(const Json& store, const char* key) {
    return store.contains(key) ? decoded<T>(store[key]) : T{};
}

// Loads a variable and has the store hold it by reference. Comparing with a copy is far cheaper than
// encoding, so a commit pays only for the values that have changed.
template <class T>
void loadAndHold(const std::string& key, T& variable) {
    variable = decoded<T>(Memory::getProperty(key));
    Memory::holdProperty(key, [&variable, told = T{}, hasTold = false]() mutable -> std::optional<Json> {
        if (hasTold && told == variable) {
            return std::nullopt;
        }
        told = variable;
        hasTold = true;
        return encode(variable);
    });
}

// Loads and holds every saved field.
void getInitializedVariables();
// Whether each saved field has its type and lies within its range.
bool hasSoundFields(const Json& store);
// That, and whether the lists and the catalogue are those of the store's save version.
bool isSound(const Json& store);

// Replaces each number, switch, text or date that `hasSoundFields` would refuse, and notes its key.
void mendFields(Json& store, std::vector<std::string>& mended);
// Gives each number and switch that a store cut short has lost a new game's value, and notes its key.
void fillLostFields(Json& store, std::vector<std::string>& mended);
// Makes a stored game sound at the cost of the values that cannot be used, and answers them: each loads as
// its field's initial value, or as the nearest value in range where that is plainly what was meant, and of a
// list or table the entries that still read are kept. Of a store cut short, what it lost loads as in a new
// game. None when the store holds none of the saved game's values.
std::optional<std::vector<Memory::Mend>> mend(Json& store, bool isCut);

} // namespace zorvane::SaveFormat
