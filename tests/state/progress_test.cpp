/*
 * Checks the rules for coins, awards, gifts, chests, tournaments and offers directly on the saved
 * state, without any screen. Each test begins with a new game on 10 March 2026, in a temporary
 * folder that its `PlainHost` owns. Awards that are paid through the host are noted there, and
 * `newAwards()` hands them over and empties the list, so each check sees only what came since the
 * last one. `startOn()` saves and starts the same game again on another day.
 */
#include "state/plain_host.hpp"

#include <gmock/gmock.h>

#include <set>

namespace zorvane {
namespace {

using namespace SharedInterface;
using testing::ElementsAre;
using testing::IsEmpty;

struct Progress : testing::Test {
    Progress() { startOn(10); }

    // The messages of the gifts that a start on this day of March brings; "daily" for the daily bonus.
    std::vector<std::string> startOn(int day) {
        // The order matters. Old notices go first, so those found afterwards come from this start;
        // the game is saved because `init()` starts again from the saved one; and the clock is set
        // before `init()` looks at the date.
        notifications.clear();
        saveInitializedVariables();
        Clock::simulate(LocalDate{2026, 3, day, 12}.toDate());
        init(app);
        std::vector<std::string> gifts;
        for (const Notice& notice : notifications) {
            gifts.push_back(notice.title == "Daily Bonus" ? "daily" : notice.msg);
        }
        return gifts;
    }

    // Calls the state directly and not the host, so these stars never show up in `newAwards()`.
    // Ids begin at 0, so after 74 a call with 75 adds just one star.
    static void unlockStars(int count) {
        for (int id = 0; id < count; ++id) {
            SharedInterface::getAward(id);
        }
    }

    std::vector<int> newAwards() { return std::exchange(app.granted, {}); }

    PlainHost app;
    ShopManager& shop = ShopManager::getInstance();
};

TEST_F(Progress, BuyingTakesThePriceOnceAndOnlyWhenItIsThere) {
    EXPECT_FALSE(shop.getProduct("Suit & Tie"));
    EXPECT_FALSE(shop.getProduct("Pinky")) << "a prize is not for sale";
    EXPECT_FALSE(shop.selectProduct("Bath robe"));
    EXPECT_EQ(shop.credits, 2000);
    EXPECT_TRUE(shop.getProduct("Bath robe"));
    // Asking for a product that is already owned succeeds and costs nothing. The first call took
    // all 2000 credits, so a second payment would not even have been possible.
    EXPECT_TRUE(shop.getProduct("Bath robe"));
    EXPECT_EQ(shop.credits, 0);
    EXPECT_THROW(shop.getProduct("None  "), std::out_of_range);
}

TEST_F(Progress, SelectingLeavesOneProductSelected) {
    EXPECT_FALSE(shop.selectProduct("Freefall!")) << "the free games all start selected";
    shop.getProductForFree("Dash up!");
    EXPECT_TRUE(shop.selectProduct("Dash up!"));
    // Several games are selected at the start, so choosing one has to clear all the others and not
    // just the latest.
    EXPECT_EQ(std::ranges::count(shop.categories[GAMEMODES].productVector, true, &Product::hasSelected), 1);
    EXPECT_EQ(getSelectedItem(GAMEMODES), 4);
    EXPECT_EQ(getSelectedItem(CHALLENGES), 0);
}

TEST_F(Progress, TheNewestNoticeOfATypeGoesFirst) {
    pushNotification(NOTIFICATION_STAR);
    EXPECT_EQ(getNotificationMetadata(NOTIFICATION_GIFT).title, "Daily Bonus");
    // Removes only the newest notice of the type, which brings the older welcome gift to the
    // front.
    deleteNotification(NOTIFICATION_GIFT);
    deleteNotification(NOTIFICATION_SETTINGS);
    EXPECT_EQ(getNotificationMetadata(NOTIFICATION_GIFT).title, "Welcome gift!");
    EXPECT_EQ(notifications.size(), 2);
}

TEST_F(Progress, EachNewDayBringsItsGifts) {
    EXPECT_THAT(startOn(10), IsEmpty());
    EXPECT_THAT(startOn(11), ElementsAre("daily"));
    EXPECT_THAT(newAwards(), IsEmpty());

    giftsOpened = 29;
    // A start with 29 gifts opened still brings the daily bonus, while the next one, with 30, does
    // not. The days missed since the 11th set the run back to 1.
    EXPECT_THAT(startOn(15), ElementsAre("daily", "Dash up!"));
    EXPECT_EQ(daysInARow, 1);
    giftsOpened = 30;
    shop.getProductForFree("Dash up!");
    // Each of the two game gifts comes back until it is owned, so after both have been granted the
    // following days bring nothing.
    EXPECT_THAT(startOn(16), ElementsAre("Double Profit"));
    shop.getProductForFree("Double Profit");
    for (int day = 17; day <= 20; ++day) {
        EXPECT_THAT(startOn(day), IsEmpty());
    }
    EXPECT_THAT(newAwards(), ElementsAre(ACH_FIRSTDAILY));
    // Counted from the 15th as day 1, the 20th is day 6 and the 21st day 7, so the award for a
    // week may not come any earlier.
    startOn(21);
    EXPECT_THAT(newAwards(), ElementsAre(ACH_FIRSTWEEK));
}

TEST_F(Progress, ScoresEarnTheAwardsOfTheirOwnGame) {
    // A score pays every goal it reaches, so 25 pays those for 10 and 25. The 204 below pays all
    // five goals up to 100 and four more awards.
    checkScoreAchievements(MINIGAME_MAZE, 25);
    EXPECT_THAT(newAwards(), ElementsAre(99, 100));
    checkScoreAchievements(MINIGAME_FREEFALL, 204);
    EXPECT_THAT(newAwards(), ElementsAre(51, 52, 53, 54, 55, 89, 90, 91, 293));
}

// Each game's five score awards are a run of ids of its own: a run that starts one id off would pay
// the neighbouring game's, and the texts must name the game and the score that pays them.
TEST_F(Progress, EveryGameHasFiveScoreAwardsThatNameItAndTheirScore) {
    const auto description = [](int id) { return std::ranges::find(awards, id, &Award::id)->description; };
    std::set<int> seen;
    for (int game = MINIGAME_GLIDROW; game <= MINIGAME_TAP; ++game) {
        // Game numbers start at 1 and the product list at 0.
        const std::string& name = shop.categories[GAMEMODES].productVector[game - 1].label;
        for (const int step : {10, 25, 50, 75, 100}) {
            // One point below a goal must pay nothing new. At 24, for instance, the award for 10
            // has already been paid by the step before.
            checkScoreAchievements(game, step - 1);
            EXPECT_THAT(newAwards(), IsEmpty()) << name << " at " << step - 1;
            checkScoreAchievements(game, step);
            const std::vector<int> paid = newAwards();
            ASSERT_EQ(paid.size(), 1) << name << " at " << step;
            // `insert` reports false for an id that is already in the set, which would mean that
            // two scores share an award.
            EXPECT_TRUE(seen.insert(paid[0]).second) << paid[0] << " is paid by two scores";
            EXPECT_THAT(description(paid[0]),
                        testing::HasSubstr(std::to_string(step) + " points in " + name));
        }
    }
    EXPECT_EQ(seen, (std::set<int>{41, 42, 43, 44,  45,  46,  47,  48,  49,  50,  51,  52, 53, 54,
                                   55, 56, 57, 58,  59,  60,  61,  62,  63,  64,  65,  66, 67, 68,
                                   69, 70, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108}));
}

// Catches a table's number and an award's text drifting apart.
TEST_F(Progress, CountersPayEachAwardAtTheNumberInItsDescription) {
    struct Counter {
        // A reference, so that it shows the counter's value after each step and not the one it had
        // when the table was built.
        const int& count;
        void (*step)();
        int steps;
        int awards;
    };
    const Counter counters[]{
        {challengeWins, setChallengeWins, 500, 26},
        {giftsOpened, incrementGiftsOpened, 300, 12},
        {videosWatched, incrementVideosWatched, 30, 4},
        {totalUsedTurbo, incrementTotalUsedTurbo, 100, 1},
        {totalCoins, [] { incrementTotalCoins(1000); }, 400, 44},
    };
    for (const Counter& counter : counters) {
        int paid = 0;
        for (int step = 0; step < counter.steps; ++step) {
            counter.step();
            for (const int id : newAwards()) {
                std::string description = std::ranges::find(awards, id, &Award::id)->description;
                // Descriptions write large numbers with commas, which `to_string` does not.
                std::erase(description, ',');
                // The spaces on both sides keep a number from matching inside a longer one, such
                // as 50 in 500.
                EXPECT_THAT(description, testing::HasSubstr(" " + std::to_string(counter.count) + " "));
                ++paid;
            }
        }
        // The loop above only checks awards that are paid, so the total is what reveals one that
        // never comes.
        EXPECT_EQ(paid, counter.awards);
    }
    EXPECT_EQ(app.reported[11], 300);
}

TEST_F(Progress, OneGrantCanPassSeveralCoinGoals) {
    incrementTotalCoins(10000);
    // A single step of 10000 passes seven goals, and each is paid, in rising order.
    EXPECT_THAT(newAwards(), ElementsAre(225, 226, 227, 228, 229, 230, 231));
}

TEST_F(Progress, AChestOpensOnceAndOnlyWithEnoughStars) {
    unlockStars(74);
    // The chest needs 75 stars, so with 74 nothing happens, and the same call works one star
    // later.
    getSurprise(3);
    EXPECT_FALSE(hasPreviewMode);
    unlockStars(75);
    getSurprise(3);
    EXPECT_TRUE(hasPreviewMode);

    unlockStars(290);
    getSurprise(13);
    getSurprise(13);
    // The 2000 from the start and 30000 from the chest. Opening it a second time must not pay
    // again.
    EXPECT_EQ(shop.credits, 32000);
    EXPECT_EQ(getAmountOfUnlockedSurprises(), 2);
}

TEST_F(Progress, ChestsAndPetsGrantExactlyThePrizeProducts) {
    unlockStars(525);
    for (int chest = 0; chest < TOTAL_CHESTS; ++chest) {
        getSurprise(chest);
    }
    setHasSkaddle();
    setHasOruvel();
    // Two pets are not enough for this game; the third one brings it.
    EXPECT_FALSE(shop.findProduct("Catch 'Em!").hasAcquired);
    setHasFlimmet();
    for (const Category& category : shop.categories) {
        for (const Product& product : category.productVector) {
            // A price of 0 marks what is free from the start and a negative one a prize. Anything
            // with a real price must still be unowned.
            EXPECT_EQ(product.hasAcquired, product.price <= 0) << product.label;
        }
    }
}

TEST_F(Progress, WinningATournamentUnlocksTheNext) {
    reportTournamentWin(2);
    reportTournamentWin(2);
    reportTournamentWin(8);
    EXPECT_EQ(tournamentData[2].wins, 2);
    EXPECT_TRUE(tournamentData[3].hasAcquired);
    // Winning the second time adds to the count but must not unlock one tournament further.
    EXPECT_FALSE(tournamentData[4].hasAcquired);
    EXPECT_TRUE(tournamentData[8].hasWon);
}

TEST_F(Progress, TheOfferRunsThroughEveryPricedProductWithChallengesAfterTheBand) {
    int offers = 0;
    for (getTargetOffer(); targetOffer != NO_OFFER; getTargetOffer()) {
        // Each offer is given away below, so the next call has to find another. If an owned
        // product were offered again, this would end the test where the loop might otherwise never
        // stop.
        ASSERT_FALSE(shop.findProduct(targetOffer).hasAcquired);
        EXPECT_GT(shop.findProduct(targetOffer).price, 0);
        // Reads as a condition: if the offer is a challenge, all the members must be owned.
        EXPECT_TRUE(shop.findProductCategory(targetOffer).label != "Challenges" ||
                    shop.hasUnlockedAll(CHARACTERS));
        shop.getProductForFree(targetOffer);
        ++offers;
    }
    EXPECT_EQ(offers, 209 - 16 - 29);
    for (int video = 0; video < 4; ++video) {
        decrementVideosLeft();
    }
    EXPECT_EQ(videosLeft, 0);
}

} // namespace
} // namespace zorvane
