// The one table of saved fields, which drives loading, saving, checking and access by name.
#include "state/save_format.hpp"

#include <algorithm>
#include <limits>
#include <variant>

namespace zorvane {

using namespace SharedInterface;
using SaveFormat::decoded;
using SaveFormat::Json;

namespace {

struct SavedField {
    const char* name;
    std::variant<bool*, int*, std::string*, std::optional<Date>*, std::vector<int>*,
                 std::optional<std::vector<int>>*, std::vector<Notice>*, std::vector<Award>*,
                 std::vector<MinigameRecord>*, std::vector<ChestRecord>*, std::vector<TournamentRecord>*>
        variable;
    // Of a number. A stored 0 means "never set" and loads as the least.
    int least = 0;
    int greatest = std::numeric_limits<int>::max();

    bool accepts(const Json& value) const {
        try {
            std::visit([&]<class T>(T*) { decoded<T>(value); }, variable);
        } catch (const SaveFormat::Malformed&) {
            return false;
        }
        const int number = std::holds_alternative<int*>(variable) ? decoded<int>(value) : 0;
        return number == 0 || (number >= least && number <= greatest);
    }

    void bringIntoRange() const {
        if (const auto number = std::get_if<int*>(&variable)) {
            **number = std::clamp(**number, least, greatest);
        }
    }
};

constexpr SavedField SAVED_FIELDS[]{
    {"notifications", &notifications},
    {"awards", &awards},
    {"minigames", &minigames},
    {"surpriseData", &surpriseData},
    {"tournamentData", &tournamentData},
    {"totalGamesPlayed", &totalGamesPlayed},
    {"hasMusic", &hasMusic},
    {"hasSound", &hasSound},
    {"hasAlerts", &hasAlerts},
    {"hasRatedApp", &hasRatedApp},
    {"lastDay", &lastDay, 0, 31},
    {"lastMonth", &lastMonth, 0, 12},
    {"lastYear", &lastYear},
    {"daysInARow", &daysInARow},
    {"newBestCount", &newBestCount},
    {"giftsOpened", &giftsOpened},
    {"totalUsedTurbo", &totalUsedTurbo},
    {"hasSkaddle", &hasSkaddle},
    {"hasOruvel", &hasOruvel},
    {"hasFlimmet", &hasFlimmet},
    {"videosWatched", &videosWatched},
    {"videoAccumulated", &videoAccumulated, std::numeric_limits<int>::min()},
    {"totalCoins", &totalCoins},
    {"lastBonusDate", &lastBonusDate},
    {"jorrsHairColor", &jorrsHairColor, 1, TOTAL_HAIR_COLORS},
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
    {"currentGoalForTotalCoins", &currentGoalForTotalCoins, 0, TOTAL_COIN_GOALS},
    {"challengePlays", &challengePlays},
    {"specialGiftsTotal", &specialGiftsTotal},
    {"shopTabScrollerPositions", &shopTabScrollerPositions},
    {"hasTournament", &hasTournament},
    {"hasThemes", &hasThemes},
    {"hasMasks", &hasMasks},
    {"hasPreviewMode", &hasPreviewMode},
    {"sfxVolume", &sfxVolume, SFX_FULL, SFX_OFF},
    {"hasEyebrowPiercing", &hasEyebrowPiercing},
    {"isJorundUsingPiercing", &isJorundUsingPiercing},
    {"targetOffer", &targetOffer},
    {"lastOfferDate", &lastOfferDate},
    {"videosLeft", &videosLeft, 0, VIDEOS_PER_OFFER},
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
