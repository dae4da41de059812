// Start-up, the award table's operations and the saved switches.
#include "state/shared_interface.hpp"

#include "state/save_format.hpp"
#include "state/save_versions.hpp"

#include <algorithm>

namespace zorvane::SharedInterface {

namespace {

constexpr int NO_SCROLL_POSITION = -1;

StateHost* currentHost = nullptr;

// Every other field starts with the empty value of its type.
void initSharedVariables() {
    // The catalogue has to be filled before the loop below, which would otherwise find no products
    // to mark.
    addContentsOf(FIRST_VERSION);
    for (Category& category : ShopManager::getInstance().categories) {
        for (Product& product : category.productVector) {
            // A product priced 0 starts owned and selected; one with a price above 0, or a prize
            // at -1, starts with both flags down.
            product.hasAcquired = product.hasSelected = product.price == 0;
        }
    }
    pushNotification(NOTIFICATION_GIFT, "Welcome gift!", "Press open and receive your first gift!");
    hasMusic = hasSound = hasAlerts = true;
    videoAccumulated = STARTING_VIDEO_ACCUMULATED;
    host().getCoins(STARTING_COINS);
}

// True when the flag was down. Games ask for an award on every tick that it is due, and that must not save.
bool raiseOnce(bool& flag) {
    if (flag) {
        return false;
    }
    setBooleanProperty(flag, true);
    return true;
}

// The result refers into the saved list, so writing through it changes the stored position. A
// category beyond the list makes `at` throw.
int& scrollPositionOf(int category) {
    std::vector<int>& positions =
        shopTabScrollerPositions ? *shopTabScrollerPositions : shopTabScrollerPositions.emplace();
    // A shorter list keeps its entries and is padded with -1: with 3 positions saved, those stay
    // and the later categories read as none saved. Even a plain read can therefore mark the store
    // as changed.
    if (positions.size() < TOTAL_CATEGORIES) {
        positions.resize(TOTAL_CATEGORIES, NO_SCROLL_POSITION);
        Memory::markChanged();
    }
    return positions.at(category);
}

} // namespace

void init(StateHost& application) {
    // This comes first because filling a new game calls `host()`, which dereferences this pointer.
    currentHost = &application;
    const bool isLoaded = ShopManager::getInstance().init(sharedObjectID, SaveFormat::mend);
    SaveFormat::getInitializedVariables();
    if (!isLoaded) {
        initSharedVariables();
    }
    checkShopVersion();
    checkDailyBonus();
}

StateHost& host() {
    return *currentHost;
}

int getSelectedItem(int category) {
    return ShopManager::getInstance().categories.at(category).getSelectedIndex();
}

const std::string& getSelectedItemName(int category) {
    return ShopManager::getInstance().categories.at(category).getSelected().label;
}

int getShopTabScrollableYPosition(int category) {
    return scrollPositionOf(category);
}

void setShopTabScrollableYPosition(int category, int y) {
    scrollPositionOf(category) = y;
    Memory::markChanged();
}

// An unknown id gives false, just like an award that is already unlocked, so false does not tell
// the two apart.
bool getAward(int id) {
    const auto award = std::ranges::find(awards, id, &Award::id);
    return award != awards.end() && raiseOnce(award->unlocked);
}

bool claimAward(std::string_view title) {
    const auto award = std::ranges::find(awards, title, &Award::title);
    return award != awards.end() && raiseOnce(award->claimed);
}

int getAmountOfUnlockedStars() {
    return std::ranges::count(awards, true, &Award::unlocked);
}

int getAmountOfTotalStars() {
    return static_cast<int>(awards.size());
}

void setBooleanProperty(bool& field, bool value) {
    field = value;
    Memory::markChanged();
}

void setJorrsHair(int color) {
    jorrsHairColor = std::clamp(color, 1, TOTAL_HAIR_COLORS);
    Memory::markChanged();
}

void setHasMusic(bool on) {
    if (hasMusic != on) {
        // The field changes before the host is called, because the host passes on the value it
        // finds there.
        setBooleanProperty(hasMusic, on);
        host().applySoundSwitches();
        host().handleItemSelection(SONGS);
    }
}

void setHasSound(bool on) {
    if (hasSound != on) {
        setBooleanProperty(hasSound, on);
        host().applySoundSwitches();
    }
}

void setSfxVolume(int level) {
    // Louder levels have lower numbers, so the lower bound is full volume: 0 becomes 1 (full) and
    // 5 becomes 3 (off).
    sfxVolume = std::clamp(level, SFX_FULL, SFX_OFF);
    Memory::markChanged();
}

void setHasAlert(bool on) {
    setBooleanProperty(hasAlerts, on);
}

void setHasRatedApp(bool on) {
    setBooleanProperty(hasRatedApp, on);
}

} // namespace zorvane::SharedInterface
