// Coins, stars and gifts: the game state keeps them, and this adds what the player sees and what follows.
#include "app/main.hpp"
#include "platform/random.hpp"
#include "rewards/star_screen.hpp"
#include "services/leaderboards.hpp"
#include "shell/top_bar.hpp"
#include "state/award_goal.hpp"
#include "state/shared_interface.hpp"

namespace zorvane {
namespace {

constexpr int STARS_SLOT = 0;
constexpr int COINS_SLOT = 9;

constexpr int COINS_PER_STAR = 299;
constexpr int GIFT_UNIT_COINS = 50;
constexpr int LUCKY_COINS = 250;
constexpr int SUPER_LUCKY_COINS = 300;

constexpr AwardGoals STAR_GOALS{{5, ACH_5STARS},   {15, ACH_15STARS},   {30, ACH_30STARS},
                                {50, ACH_50STARS}, {100, ACH_100STARS}, {150, ACH_150STARS}};
constexpr int SERVICE_ACHIEVEMENTS = 5;
constexpr int STARS_PER_SERVICE_ACHIEVEMENT = 15;

} // namespace

void Main::getCoins(int amount) {
    shopManager->addCredits(amount);
    topBar->onExchangeCoins();
    SharedInterface::incrementTotalCoins(amount);
    // Reported last, so that the score already includes this amount.
    reportScore(COINS_SLOT, SharedInterface::totalCoins);
}

bool Main::getAward(int id) {
    // An award that the game state turns down ends here, without a notification, a report or a
    // sound.
    if (!SharedInterface::getAward(id)) {
        return false;
    }
    pushNotification(NOTIFICATION_STAR);
    reportScore(STARS_SLOT, SharedInterface::getAmountOfUnlockedStars());
    // The goals for star counts are awards themselves, so one star can bring another. The new star
    // is already counted at this point.
    checkInceptionAchievements();
    // The null test is there for the bounce, as playSound() is silent by itself without a sound
    // manager.
    if (currentScreenID != GAME_OVER_SCREEN && soundManager) {
        playSound(SND_MAGIC);
        topBar->bounceStar();
    }
    if (auto* stars = getSelectedScreen<StarScreen>()) {
        // An open star list would otherwise go on showing the award as it was.
        stars->menu.updateItens();
    }
    return true;
}

void Main::checkInceptionAchievements() {
    const int stars = SharedInterface::getAmountOfUnlockedStars();
    grantReachedGoals(stars, STAR_GOALS);
    if (!isAndroid() || !leaderboards) {
        return;
    }
    for (int number = 1; number <= SERVICE_ACHIEVEMENTS; ++number) {
        // The count must pass the multiple, not just reach it: number 1 takes 16 stars and number
        // 5 takes 76. Those already passed are reported again with each new star.
        if (stars > number * STARS_PER_SERVICE_ACHIEVEMENT) {
            leaderboards->reportAchievement(number);
        }
    }
}

void Main::claimAward(const std::string& title) {
    playSound(SND_CASH);
    playSound(SND_FANFARRE);
    if (SharedInterface::claimAward(title)) {
        getCoins(COINS_PER_STAR);
        deleteNotification(NOTIFICATION_STAR);
    }
}

int Main::generateGift() {
    getAward(ACH_FIRSTGIFT);
    // The first roll gives a factor from 0.8 to 1, the second a share of six units. With 0.9 and
    // 0.5 that is 2.7, rounded to 3 units or 150 coins. Fewer than two units count as two, so a
    // gift pays from 100 to 300 coins.
    const double generosity = Random::next() * 0.2 + 0.8;
    const int units = static_cast<int>(std::lround(generosity * Random::next() * 6));
    const int coins = GIFT_UNIT_COINS * std::max(units, 2);
    // First, because paying and counting may bring a newer gift, which would be deleted in its place.
    deleteNotification(NOTIFICATION_GIFT);
    getCoins(coins);
    SharedInterface::incrementGiftsOpened();
    if (coins >= LUCKY_COINS) {
        getAward(ACH_LUCKY);
    }
    // A gift of 300 coins passes both tests and earns both awards.
    if (coins >= SUPER_LUCKY_COINS) {
        getAward(ACH_SUPERLUCKY);
    }
    return coins;
}

void Main::pushNotification(int type, const std::string& title, const std::string& message) {
    // The game state changes before the top bar is told to update, here and in
    // deleteNotification(), so the bar does not show the old state.
    SharedInterface::pushNotification(type, title, message);
    topBar->updateNotifications();
}

void Main::deleteNotification(int type) {
    SharedInterface::deleteNotification(type);
    topBar->updateNotifications();
}

} // namespace zorvane
