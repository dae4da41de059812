// The one table of saved fields, which drives loading, saving, checking and access by name.
#include "state/save_format.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace zorvane {

using namespace SharedInterface;
using SaveFormat::decoded;
using SaveFormat::Json;

namespace {

// Where a number of a field may lie.
struct Range {
    int least = 0;
    int greatest = std::numeric_limits<int>::max();
    // A count beyond its range is mended to the nearest number in it. A code names one of a few choices, and
    // one beyond the last does not mean the last, so it is mended to the field's initial value.
    bool isCode = false;
};

constexpr Range ANY_NUMBER{-std::numeric_limits<int>::max()}; // as far as a saved number goes

constexpr Range code(int least, int greatest) {
    return {least, greatest, true};
}

struct SavedField {
    const char* name;
    std::variant<bool*, int*, std::string*, std::optional<Date>*, std::vector<int>*,
                 std::optional<std::vector<int>>*, std::vector<Notice>*, std::vector<Award>*,
                 std::vector<MinigameRecord>*, std::vector<ChestRecord>*, std::vector<TournamentRecord>*>
        variable;
    // Of a number. A stored 0 means "never set" and loads as the least.
    Range range = {};
    int initial = 0; // a new game's value of a number, or of a switch as 1

    bool accepts(const Json& value) const {
        try {
            std::visit([&]<class T>(T*) { decoded<T>(value); }, variable);
        } catch (const SaveFormat::Malformed&) {
            return false;
        }
        const int number = std::holds_alternative<int*>(variable) ? decoded<int>(value) : 0;
        return number == 0 || (number >= range.least && number <= range.greatest);
    }

    void bringIntoRange() const {
        if (const auto number = std::get_if<int*>(&variable)) {
            **number = std::clamp(**number, range.least, range.greatest);
        }
    }

    // What loads in place of a value that this does not accept. Nothing for a list, which has rules of its
    // own.
    std::optional<Json> mended(const Json& value) const {
        if (std::holds_alternative<bool*>(variable)) {
            // Written by hand or by another tool, 0 and 1 plainly mean off and on.
            const bool isDigit = value.is_number() && (value == 0 || value == 1);
            return Json(isDigit ? value == 1 : initial != 0);
        }
        if (std::holds_alternative<int*>(variable)) {
            // A number written as a text is the number that it spells.
            const auto number = SaveFormat::numberIn(value);
            if (number && !range.isCode) {
                return Json(static_cast<int>(std::clamp(std::round(*number), static_cast<double>(range.least),
                                                        static_cast<double>(range.greatest))));
            }
            if (number && accepts(Json(*number))) {
                return Json(static_cast<int>(*number));
            }
            return Json(std::clamp(initial, range.least, range.greatest));
        }
        if (std::holds_alternative<std::string*>(variable) ||
            std::holds_alternative<std::optional<Date>*>(variable)) {
            return Json();
        }
        return std::nullopt;
    }
};

constexpr SavedField SAVED_FIELDS[]{
    {"notifications", &notifications},
    {"awards", &awards},
    {"minigames", &minigames},
    {"surpriseData", &surpriseData},
    {"tournamentData", &tournamentData},
    {"totalGamesPlayed", &totalGamesPlayed},
    {"hasMusic", &hasMusic, {}, true},
    {"hasSound", &hasSound, {}, true},
    {"hasAlerts", &hasAlerts, {}, true},
    {"hasRatedApp", &hasRatedApp},
    {"lastDay", &lastDay, code(0, 31)},
    {"lastMonth", &lastMonth, code(0, 12)},
    {"lastYear", &lastYear, code(0, std::numeric_limits<int>::max())},
    {"daysInARow", &daysInARow},
    {"newBestCount", &newBestCount},
    {"giftsOpened", &giftsOpened},
    {"totalUsedTurbo", &totalUsedTurbo},
    {"hasSkaddle", &hasSkaddle},
    {"hasOruvel", &hasOruvel},
    {"hasFlimmet", &hasFlimmet},
    {"videosWatched", &videosWatched},
    {"videoAccumulated", &videoAccumulated, ANY_NUMBER, STARTING_VIDEO_ACCUMULATED},
    {"totalCoins", &totalCoins, {}, STARTING_COINS},
    {"lastBonusDate", &lastBonusDate},
    {"jorrsHairColor", &jorrsHairColor, code(1, TOTAL_HAIR_COLORS)},
    {"hasHairSpray", &hasHairSpray},
    {"hasRoulleteStar", &hasRoulleteStar},
    {"spinTimes", &spinTimes},
    {"challengeWins", &challengeWins},
    {"challengeData", &challengeData},
    {"hasLipRing", &hasLipRing},
    {"isBriscoUsingLipRing", &isBriscoUsingLipRing},
    {"hasHairHighlight", &hasHairHighlight},
    {"isWendalsHairHightlighted", &isWendalsHairHightlighted},
    {"hasDrumSticks", &hasDrumSticks},
    {"isTorvinUsingDrumsticks", &isTorvinUsingDrumsticks},
    {"hasGlasses", &hasGlasses},
    {"isTorvinWearingGlasses", &isTorvinWearingGlasses},
    {"hasShirtlessMode", &hasShirtlessMode},
    {"isWendalNaked", &isWendalNaked},
    {"hasBeard", &hasBeard},
    {"isBriscoWithBeardOn", &isBriscoWithBeardOn},
    {"hasPizza", &hasPizza},
    {"isJorundHoldingPizza", &isJorundHoldingPizza},
    // From 0 the next coins reach again every goal that was met, and pay none twice.
    {"currentGoalForTotalCoins", &currentGoalForTotalCoins, code(0, TOTAL_COIN_GOALS)},
    {"challengePlays", &challengePlays},
    {"specialGiftsTotal", &specialGiftsTotal},
    {"shopTabScrollerPositions", &shopTabScrollerPositions},
    {"hasTournament", &hasTournament},
    {"hasThemes", &hasThemes},
    {"hasMasks", &hasMasks},
    {"hasPreviewMode", &hasPreviewMode},
    {"sfxVolume", &sfxVolume, code(SFX_FULL, SFX_OFF)},
    {"hasEyebrowPiercing", &hasEyebrowPiercing},
    {"isJorundUsingPiercing", &isJorundUsingPiercing},
    {"targetOffer", &targetOffer},
    {"lastOfferDate", &lastOfferDate},
    {"videosLeft", &videosLeft, {0, VIDEOS_PER_OFFER}},
};

const SavedField* findField(std::string_view name) {
    const auto found = std::ranges::find(SAVED_FIELDS, name, &SavedField::name);
    return found == std::end(SAVED_FIELDS) ? nullptr : found;
}

} // namespace

void SaveFormat::getInitializedVariables() {
    for (const SavedField& field : SAVED_FIELDS) {
        std::visit([&](auto* variable) { loadAndHold(field.name, *variable); }, field.variable);
        field.bringIntoRange();
    }
}

void SaveFormat::mendFields(Json& store, std::vector<std::string>& mended) {
    for (const SavedField& field : SAVED_FIELDS) {
        if (store.contains(field.name) && !field.accepts(store[field.name])) {
            if (auto value = field.mended(store[field.name])) {
                store[field.name] = std::move(*value);
                mended.emplace_back(field.name);
            }
        }
    }
}

void SaveFormat::fillLostFields(Json& store, std::vector<std::string>& mended) {
    for (const SavedField& field : SAVED_FIELDS) {
        if (!store.contains(field.name)) {
            if (auto value = field.mended(Json()); value && !value->is_null()) {
                store[field.name] = std::move(*value);
                mended.emplace_back(field.name);
            }
        }
    }
}

bool SaveFormat::hasSoundFields(const Json& store) {
    return std::ranges::all_of(SAVED_FIELDS, [&](const SavedField& field) {
        return !store.contains(field.name) || field.accepts(store[field.name]);
    });
}

void SharedInterface::saveInitializedVariables() {
    Memory::markChanged();
}

std::vector<std::string> SharedInterface::sharedVariables() {
    std::vector<std::string> names;
    for (const SavedField& field : SAVED_FIELDS) {
        names.emplace_back(field.name);
    }
    return names;
}

std::optional<Json> SharedInterface::getSavedField(std::string_view name) {
    const SavedField* field = findField(name);
    if (!field) {
        return std::nullopt;
    }
    return std::visit([](const auto* variable) { return SaveFormat::encode(*variable); }, field->variable);
}

bool SharedInterface::canSetSavedField(std::string_view name, const Json& value) {
    const SavedField* field = findField(name);
    return field && !value.is_null() && field->accepts(value) &&
           (std::holds_alternative<int*>(field->variable) || std::holds_alternative<bool*>(field->variable));
}

bool SharedInterface::setSavedField(std::string_view name, const Json& value) {
    if (!canSetSavedField(name, value)) {
        return false;
    }
    const SavedField* field = findField(name);
    if (const auto number = std::get_if<int*>(&field->variable)) {
        **number = decoded<int>(value);
    } else {
        *std::get<bool*>(field->variable) = value;
    }
    field->bringIntoRange();
    Memory::markChanged();
    return true;
}

} // namespace zorvane
