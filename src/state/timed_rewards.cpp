// The offer that changes every two hours, and the hourly bonus wheel.
#include "platform/random.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/date_getter.hpp"

#include <algorithm>

namespace zorvane::SharedInterface {

void getTargetOffer() {
    const ShopManager& shop = ShopManager::getInstance();
    // Challenges need the whole band.
    const int openCategories = shop.hasUnlockedAll(CHARACTERS) ? TOTAL_CATEGORIES : CHALLENGES;
    // Gathers the labels first so that each product on sale has the same chance, however many its
    // category holds.
    std::vector<std::string> labels;
    for (int category = 0; category < openCategories; ++category) {
        for (const Product& product : shop.categories[category].productVector) {
            // Leaves out free products (0) and prizes (-1), neither of which has a price to offer
            // against.
            if (!product.hasAcquired && product.price > 0) {
                labels.push_back(product.label);
            }
        }
    }
    // The cast drops the fraction: with 8 labels, a draw of 0.5 picks index 4.
    targetOffer =
        labels.empty() ? NO_OFFER : labels[static_cast<std::size_t>(Random::next() * labels.size())];
    videosLeft = VIDEOS_PER_OFFER;
    Memory::markChanged();
}

// Copies the date already fetched and requests none itself, so a fetch should have finished before
// this call.
void setOfferDate() {
    lastOfferDate = DateGetter::lastFetchedDate;
    videosLeft = VIDEOS_PER_OFFER;
    Memory::markChanged();
}

void decrementVideosLeft() {
    // Stops at 0, so further calls after the last video change nothing.
    videosLeft = std::max(videosLeft - 1, 0);
    Memory::markChanged();
}

void setBonusDate() {
    lastBonusDate = DateGetter::lastFetchedDate;
    Memory::markChanged();
}

void setHasHairSpray() {
    setBooleanProperty(hasHairSpray, true);
}

void setHasRoulleteStar() {
    setBooleanProperty(hasRoulleteStar, true);
}

} // namespace zorvane::SharedInterface
