// Tells a sound saved game from a damaged one before any of it is used, so that the rest of the game can
// index its lists and look up its labels without checking. A damaged one is mended in save_mend.cpp.
#include "state/award_table.hpp"
#include "state/catalogue.hpp"
#include "state/save_format.hpp"
#include "state/save_versions.hpp"

#include <algorithm>
#include <cmath>

namespace zorvane::SaveFormat {

namespace {

// A list may run ahead of its version, because the migration skips what is already there.
bool hasLengthBetween(const auto& list, std::ptrdiff_t least, std::ptrdiff_t greatest) {
    return std::ssize(list) >= least && std::ssize(list) <= greatest;
}

bool isSoundCategory(const Category& stored, const CatalogueCategory& known, int version) {
    // The products whose version has been reached, which is the least the stored list must hold.
    const auto due = std::ranges::count_if(known.products, [=](auto& row) { return row.version <= version; });
    const auto matches = [=](const Product& product, const CatalogueProduct& row) {
        if (row.newLabel.empty()) {
            return product.label == row.label;
        }
        // A renamed product may carry its new label at any version, but its old one only before
        // the current version, whose migration replaces it.
        return product.label == row.newLabel || (product.label == row.label && version < CURRENT_VERSION);
    };
    // Only what is owned can be in use.
    const auto isUsedUnowned = [](const Product& product) {
        return product.hasSelected && !product.hasAcquired;
    };
    // The length must be tested first, because std::equal takes only the start of the known list
    // and would run past its end if the stored one were longer. With 10 known products of which 7
    // are due, 7 to 10 stored ones pass, while 6 or 11 fail.
    return hasLengthBetween(stored.productVector, due, std::ssize(known.products)) &&
           std::equal(stored.productVector.begin(), stored.productVector.end(), known.products.begin(),
                      matches) &&
           std::ranges::none_of(stored.productVector, isUsedUnowned);
}

bool isSoundCatalogue(const std::vector<Category>& categories, int version) {
    const auto due =
        std::ranges::count_if(catalogue(), [=](auto& known) { return known.version() <= version; });
    // As with the products, the length limits how far the comparison may read in the catalogue.
    return hasLengthBetween(categories, due, TOTAL_CATEGORIES) &&
           std::equal(categories.begin(), categories.end(), catalogue().begin(),
                      [=](auto& stored, auto& known) { return isSoundCategory(stored, known, version); });
}

bool hasSoundLists(const Json& store, const SaveVersion& due) {
    const auto awards = decoded<std::vector<Award>>(store, "awards");
    // A record's position is worked out from its address, which is why the lambda below takes it
    // by reference. The record at index 2 must have the id 3.
    const auto minigames = decoded<std::vector<MinigameRecord>>(store, "minigames");
    // The upper limit on the awards comes before first(), which must not be asked for more rows
    // than the table has. The ids must then match the table's in order, while the texts are not
    // compared.
    return hasLengthBetween(awards, due.awards, TOTAL_AWARDS) &&
           std::ranges::equal(awards, awardTable().first(awards.size()), {}, &Award::id, &AwardText::id) &&
           hasLengthBetween(minigames, due.minigames, TOTAL_MINIGAMES) &&
           std::ranges::all_of(minigames,
                               [&](auto& game) { return game.id == &game - minigames.data() + 1; }) &&
           hasLengthBetween(decoded<std::vector<int>>(store, "challengeData"), due.challenges,
                            TOTAL_CHALLENGES) &&
           hasLengthBetween(decoded<std::vector<ChestRecord>>(store, "surpriseData"), due.chests,
                            TOTAL_CHESTS) &&
           hasLengthBetween(decoded<std::vector<TournamentRecord>>(store, "tournamentData"), due.tournaments,
                            TOTAL_TOURNAMENTS);
}

// The offer and the special gifts name products.
bool namesOnlyKnownProducts(const Json& store, const std::vector<Category>& categories) {
    // An empty label counts as naming no product, which is also what a missing or null value
    // decodes to.
    const auto isProductOrEmpty = [&](const std::string& label) {
        return label.empty() || std::ranges::any_of(categories, [&](const Category& category) {
                   return std::ranges::count(category.productVector, label, &Product::label) > 0;
               });
    };
    // Only special gifts are held to this, as other notices carry free text. A special gift must
    // name a product, name nothing or contain the coin mark.
    const auto isSoundNotice = [&](const Notice& notice) {
        return notice.title != SPECIAL_GIFT_TITLE || isProductOrEmpty(notice.msg) ||
               notice.msg.find(COIN_GIFT_MARK) != std::string::npos;
    };
    const auto offer = decoded<std::string>(store, "targetOffer");
    return (offer == NO_OFFER || isProductOrEmpty(offer)) &&
           std::ranges::all_of(decoded<std::vector<Notice>>(store, "notifications"), isSoundNotice);
}

} // namespace

// The tests run from left to right and stop at the first failure, so the labels are looked up only
// in a catalogue already found sound. Whatever decoding throws as Malformed becomes a plain false.
bool isSound(const Json& store) {
    try {
        const auto credits = decoded<double>(store, CREDITS_KEY);
        // A version below the first is judged as the first, and one above the current as the
        // current, so that the lengths are looked up for a version within the range.
        const int version = std::clamp(decoded<int>(store, VERSION_KEY), FIRST_VERSION, CURRENT_VERSION);
        const auto categories = decoded<std::vector<Category>>(store, CATEGORIES_KEY);
        // Credits are decoded as a double, which may hold a fraction, hence the separate test for
        // a whole number: 12 passes and 12.5 does not.
        return credits >= 0 && credits <= MOST_CREDITS && credits == std::trunc(credits) &&
               hasSoundFields(store) && isSoundCatalogue(categories, version) &&
               hasSoundLists(store, saveVersion(version)) && namesOnlyKnownProducts(store, categories);
    } catch (const Malformed&) {
        return false;
    }
}

} // namespace zorvane::SaveFormat
