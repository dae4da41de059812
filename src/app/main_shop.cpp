// What follows a purchase or a selection in the shop, and the button that plays the next song.
#include "app/main.hpp"
#include "platform/random.hpp"
#include "shell/background.hpp"
#include "shell/screen_template.hpp"
#include "shell/sound_manager.hpp"
#include "shell/top_bar.hpp"
#include "shop/shop_item.hpp"
#include "shop/shop_selector_screen.hpp"
#include "state/award_goal.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/display_settings.hpp"
#include "toolkit/sequence_max.hpp"

namespace zorvane {
namespace {

// With numbers spread evenly from 0 to 1, about one purchase in five brings a gift.
constexpr double BUYER_GIFT_ABOVE = 0.8;

// Items owned, less one for each category. A new game starts at 2.
constexpr AwardGoals PURCHASE_GOALS{
    {5, ACH_FIVEPURCHASES},   {10, ACH_TENPURCHASES},        {20, ACH_TWENTYPURCHASES},
    {50, ACH_FIFTYPURCHASES}, {75, ACH_SEVENTYFIVEPURCHASE}, {100, ACH_HUNDRETHPURCHASE},
    {35, ACH_35_PURCHASES},   {65, ACH_65_PURCHASES},        {80, ACH_80_PURCHASES},
    {95, ACH_95_PURCHASES},   {120, ACH_120_PURCHASES}};

constexpr int VOSKER_SONG = 2;
constexpr int MOON_SONG = 32;
constexpr int MOON_WORLD = 9;

constexpr Point BANNER_PLACE{392, 815};
constexpr double BANNER_RISE = 400;
constexpr int BANNER_REST_TICKS = 60;

// Compares positions within a category, while the overload below compares product names. Songs and
// worlds are checked by position in the outfit table, clothes by name, so renaming a garment
// breaks its award.
bool isSelected(int category, int index) {
    return SharedInterface::getSelectedItem(category) == index;
}

bool isSelected(int category, std::string_view label) {
    return SharedInterface::getSelectedItemName(category) == label;
}

// The category says where the headwear belongs, MASKS or HATS; the member and the costume are
// looked up in fixed categories.
bool isDressed(std::string_view member, std::string_view costume, int category, std::string_view headwear) {
    return isSelected(CHARACTERS, member) && isSelected(TSHIRTS, costume) && isSelected(category, headwear);
}

const std::vector<Product>& songs() {
    return Main::shopManager->categories[SONGS].productVector;
}

} // namespace

void Main::onShopCategorySelected() {
    playSound(SND_WHIP_IN);
    // Stored before the navigation, because the top bar's set-up, the purchase checks and
    // handleItemSelection all read targetSubCategory to know which category is open.
    targetSubCategory = getSelectedScreen<ShopSelectorScreen>()->selectedCategory;
    navigateTo(SHOP_CATEGORY_SCREEN);
}

void Main::onProductBought() {
    playSound(SND_CASH);
    topBar->onExchangeCoins();
    checkShopAchievements();
    if (Random::next() > BUYER_GIFT_ABOVE) {
        pushNotification(NOTIFICATION_GIFT, "Buyer Gift!", "Keep buying things! :)");
    }
}

void Main::onProductTooDear() {
    showCustomAlert("Not enough!", "Your bank account has insufficient funds!");
}

void Main::onProductSelected() {
    playSound(SND_MOUTH_POP);
    handleItemSelection();
}

void Main::checkShopAchievements() {
    getAward(ACH_FIRSTPURCHASE);
    if (targetSubCategory == SONGS) {
        getAward(ACH_NEWSONG);
    }
    // Owning five items more than there are categories gives 5 here, which meets the first goal in
    // the table.
    const int purchases = shopManager->getTotalUnlockedOnAll() - TOTAL_CATEGORIES;
    grantReachedGoals(purchases, PURCHASE_GOALS);
    checkShopListCompletion();
}

void Main::checkShopListCompletion() {
    // Characters, and whatever is numbered from CHALLENGES up, skip the check for complete
    // categories, but the flag below is set in either case.
    if (targetSubCategory != CHARACTERS && targetSubCategory < CHALLENGES) {
        awardCompleteCategories();
    }
    hasCheckedShopAchievements = true;
}

void Main::awardCompleteCategories() {
    // Goes through the whole range from WORLDS to BOOSTS, not just the category of the latest
    // purchase, so a category completed earlier is caught as well.
    for (int category = WORLDS; category <= BOOSTS; ++category) {
        if (shopManager->hasUnlockedAll(category)) {
            // The awards must be numbered in the same order as the categories: WORLDS gives
            // ACH_ALLWORLDS, the category after it the next award, and so on. Inserting or moving
            // an entry in one list alone would grant the wrong awards.
            getAward(ACH_ALLWORLDS + category - WORLDS);
        }
    }
}

// With -1 it acts on the category open in the shop. The start of the application and the end of a
// video pass SONGS instead, which gets the music playing whatever the shop last showed.
void Main::handleItemSelection(int category) {
    if (category == -1) {
        category = targetSubCategory;
    }
    if (category == SONGS) {
        playSelectedSong();
    } else if (category == THEMES) {
        // The search can come back empty, as a screen need not have a background. The top bar is
        // repainted either way.
        if (auto* background = screen->find<Background>("background")) {
            background->update();
        }
        topBar->updateTheme();
        getAward(ACH_CHANGE_THEME);
    }
    // Runs after a selection in any category, since the last missing piece of an outfit may be a
    // song, a world, a character or a garment.
    checkOutfitAchievements();
}

void Main::checkOutfitAchievements() {
    const std::pair<AwardId, bool> outfits[] = {
        {ACH_SECRET_3, isSelected(SONGS, VOSKER_SONG) && isSelected(TSHIRTS, "Vosker Shirt")},
        {ACH_PIKACHU, isSelected(TSHIRTS, "Pikachu Costume") && isSelected(HATS, "Pikachu Hat")},
        {ACH_MARIO, isSelected(TSHIRTS, "Red and Blue Overalls") && isSelected(HATS, "Red Hat")},
        {ACH_MOON_SONG, isSelected(WORLDS, MOON_WORLD) && isSelected(SONGS, MOON_SONG)},
        {ACH_VEXTRON, isDressed("Jorund", "Vextron Costume", MASKS, "Vextron Mask")},
        {ACH_DR_PLINDO, isDressed("Brisco", "Dr. Plindo Costume", MASKS, "Dr. Plindo Mask")},
        {ACH_KRAKKO, isDressed("Torvin", "Krakko Costume", HATS, "Krakko Bandana")},
        {ACH_TUMBREL, isDressed("Wendal", "Tumbrel Costume", HATS, "Tumbrel Beanie")}};
    // There is no early exit, because several rows can hold at once: the outfits draw on different
    // categories, so one selection may complete a song pair and a costume together.
    for (const auto& [award, isWorn] : outfits) {
        if (isWorn) {
            getAward(award);
        }
    }
}

// Turns the position into a label, which is how the shop selects a product. An index outside the
// list of songs throws.
void Main::setSelectedSong(int index) {
    shopManager->selectProduct(songs().at(index).label);
    refreshSongList();
}

// Steps to the following playable song in list order, without chance. With songs 0, 3 and 7
// playable, 3 leads to 7, and 7 wraps round to 0. A selected song that isn't playable also leads
// to 0.
void Main::shuffleSong() {
    std::vector<int> playable;
    for (int song = 0; song < std::ssize(songs()); ++song) {
        // Song 0 goes in without being tested, so the list is never empty and the iterator used
        // below always points at a song. The others must be both owned and available to the sound
        // manager.
        if (song == 0 ||
            (songs()[song].hasAcquired && soundManager->isSongAvailable(SoundManager::trackOfSong(song)))) {
            playable.push_back(song);
        }
    }
    auto next = std::ranges::find(playable, SharedInterface::getSelectedItem(SONGS));
    // The first test has to come before the increment, as an end iterator must not be advanced.
    if (next == playable.end() || ++next == playable.end()) {
        next = playable.begin();
    }
    // The selection is changed first because playSelectedSong takes no argument and reads
    // whichever song is selected.
    setSelectedSong(*next);
    playSelectedSong();
    getAward(ACH_SHUFFLE);
    addShuffleFeedback(songs()[*next].label);
}

void Main::addShuffleFeedback(const std::string& label) {
    // Quick taps on the shuffle button would otherwise stack one banner on another in the same
    // place.
    removeShuffleFeedback();
    const auto banner = make<ShopItem>();
    banner->setName(label);
    // The banner borrows the look of a shop item, so its buttons are hidden here and its mouse
    // interaction is turned off below; it is there to be read, not tapped.
    banner->btn.visible = banner->btnDelete.visible = false;
    shuffleFeedback = banner;
    addChild(banner);
    banner->setPosition(BANNER_PLACE);
    DisplaySettings::disableMouseInteraction(*banner);
    const auto show = make<SequenceMax>();
    // The movement is offset by 400 from the resting y of 815, so the banner travels between 1215
    // and 815. It rests for 60 ticks, then heads back to 1215 while fading out, and the finish
    // call takes it off its parent.
    show->pushAction(*banner, 0.5, {.y = by(BANNER_RISE)}, {.y = BANNER_PLACE.y});
    show->breakStep(BANNER_REST_TICKS);
    show->pushAction(*banner, 0.3, {}, {.y = BANNER_PLACE.y + BANNER_RISE, .alpha = 0});
    show->onFinishCall = {banner.get(), &Clip::removeFromParent};
    show->play();
}

void Main::removeShuffleFeedback() {
    if (shuffleFeedback) {
        shuffleFeedback->removeFromParent();
    }
}

} // namespace zorvane
