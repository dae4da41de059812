// Counts what the player does, and asks for the awards that the counts earn.
#include "platform/random.hpp"
#include "state/award_goal.hpp"
#include "state/shared_interface.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace zorvane::SharedInterface {

namespace {

// Leaderboard slots.
constexpr int GAMES_PLAYED_SLOT = TOTAL_MINIGAMES + 2;
// With eight minigames the slots work out as 10 for games played and 11 for gifts opened.
constexpr int GIFTS_OPENED_SLOT = TOTAL_MINIGAMES + 3;
// The challenges take the slots from 12 upwards by their index, so index 15 lands on 27. Any new
// fixed slot has to stay clear of that range.
constexpr int FIRST_CHALLENGE_SLOT = TOTAL_MINIGAMES + 4;

constexpr int GIFTS_PER_SPECIAL_CHANCE = 30;

// The five step awards must have consecutive ids, because the id is computed as first plus the
// step. A score of 60 reaches the steps 10, 25 and 50 and so asks for first, first + 1 and first +
// 2.
struct ScoreAwards {
    int first; // of five in a row, one for each of the SCORE_STEPS
    AwardGoal top;
};

// Kept ascending, since the loop that walks it stops at the first step the score misses.
constexpr std::array SCORE_STEPS{10, 25, 50, 75, 100};
// The row is found by minigame id - 1, so the rows must follow the order of the MINIGAME_ ids. A
// row left out at the end would still compile and be filled with zeros.
constexpr std::array<ScoreAwards, TOTAL_MINIGAMES> SCORE_AWARDS{{
    {ACH_GLIDROW_10, {237, ACH_GLIDROW_HIGHSCORE}},
    {ACH_SWING_10, {138, ACH_SWING_HIGHSCORE}},
    {ACH_FREEFALL_10, {204, ACH_FREEFALL_HIGHSCORE}},
    {ACH_AVOID_10, {231, ACH_AVOID_THE_MONSTERS_HIGHSCORE}},
    {ACH_SKIPPY_10, {112, ACH_DASH_UP_HIGHSCORE}},
    {ACH_COLLECT_10, {125, ACH_COLLECT_HIGHSCORE}},
    {ACH_MAZE_10, {234, ACH_MAZE_ESCAPE_HIGHSCORE}},
    {ACH_MONSTER_TAP_10, {255, ACH_MONSTER_ATTACK_HIGHSCORE}},
}};

// Goal i earns the award ACH_5000_COINS + i.
constexpr std::array<int, TOTAL_COIN_GOALS> COIN_GOALS{
    5000,   6000,   7000,   8000,   9000,   10000,  12000,  14000,  16000,  18000,  20000,
    24000,  28000,  32000,  36000,  40000,  45000,  50000,  55000,  60000,  65000,  70000,
    75000,  80000,  85000,  90000,  95000,  100000, 110000, 120000, 130000, 140000, 150000,
    160000, 170000, 180000, 190000, 200000, 210000, 220000, 230000, 250000, 270000, 300000};

// Saves and returns the new count, which stops at the largest number rather than turning negative.
int add(int& counter, int amount = 1) {
    using Limits = std::numeric_limits<int>;
    // The sum is formed in 64 bits so that it cannot overflow before it is clamped: 2147483600 +
    // 100 becomes 2147483647. A negative amount lowers the count, but not below 0.
    counter = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{counter} + amount, 0, Limits::max()));
    Memory::markChanged();
    return counter;
}

void checkTotalCoinsAchievement() {
    // A loop rather than a single test, because one gain can pass several goals. Going from 4900
    // to 7100 coins asks for goals 0, 1 and 2 and leaves the index at 3. The index is compared
    // first, so the table is not read past its end once the last goal is reached.
    while (currentGoalForTotalCoins < TOTAL_COIN_GOALS &&
           totalCoins >= COIN_GOALS[currentGoalForTotalCoins]) {
        host().getAward(ACH_5000_COINS + currentGoalForTotalCoins++);
    }
}

// The flag is set before the check, which reads all three flags. In the other order the last pet
// found would not complete the set.
void findPet(bool& isFound, int award) {
    setBooleanProperty(isFound, true);
    checkIfAllPetsHaveBeenUnlocked();
    host().getAward(award);
}

} // namespace

// Ids start at 1. An id of 0 or one beyond the list makes at() throw std::out_of_range.
int getBestScore(int minigame) {
    return minigames.at(minigame - 1).best;
}

void reportBestScore(int minigame, int score) {
    // This call also checks the id, which is why the next line can index without a check. An equal
    // score changes nothing and does not mark the save.
    if (score > getBestScore(minigame)) {
        minigames[minigame - 1].best = score;
        Memory::markChanged();
    }
}

void checkScoreAchievements(int minigame, int score) {
    const ScoreAwards& own = SCORE_AWARDS.at(minigame - 1);
    for (int step = 0; step < std::ssize(SCORE_STEPS) && score >= SCORE_STEPS[step]; ++step) {
        host().getAward(own.first + step);
    }
    // The first three goals are shared by all minigames. The last is the minigame's own and may
    // lie below them, as 112 does, so this list is not in ascending order.
    grantReachedGoals(score, {{120, ACH_UNBELIEVABLE}, {150, ACH_BEAT_ME}, {200, ACH_IMPOSSIBLE}, own.top});
}

void incrementNewBestCount() {
    grantReachedGoals(add(newBestCount), {{1, ACH_NEW_BEST}, {5, ACH_NEW_BEST_5}, {10, ACH_NEW_BEST_10}});
}

// Adds to the stored count instead of replacing it: with 40 games stored, an argument of 3 saves
// and reports 43.
void setTotalGamesPlayed(int added) {
    host().reportScore(GAMES_PLAYED_SLOT, add(totalGamesPlayed, added));
}

void incrementTotalUsedTurbo() {
    grantReachedGoals(add(totalUsedTurbo), {{100, ACH_TURBO_ADDICT}});
}

void setHasSkaddle() {
    findPet(hasSkaddle, ACH_SKADDLE);
}

void setHasOruvel() {
    findPet(hasOruvel, ACH_ORUVEL);
}

void setHasFlimmet() {
    findPet(hasFlimmet, ACH_FLIMMET);
}

// Once all three flags are set, each call asks for the product again, not just the first. The
// migration to version 2 calls this too, for games in which the pets were already found.
bool checkIfAllPetsHaveBeenUnlocked() {
    const bool hasAll = hasSkaddle && hasOruvel && hasFlimmet;
    if (hasAll) {
        ShopManager::getInstance().getProductForFree("Catch 'Em!");
    }
    return hasAll;
}

void incrementGiftsOpened() {
    host().reportScore(GIFTS_OPENED_SLOT, add(giftsOpened));
    // The count has already gone up here, so this concerns the 30th, 60th and 90th gift and so on.
    // The random number is drawn for those gifts only.
    if (giftsOpened % GIFTS_PER_SPECIAL_CHANCE == 0 && Random::next() > 0.5) {
        host().pushNotification(NOTIFICATION_GIFT, SPECIAL_GIFT_TITLE, "");
    }
    // Takes the count itself, because it was already raised for the leaderboard above. A second
    // add would count the gift twice.
    grantReachedGoals(giftsOpened, {{10, ACH_GIFTS10},
                                    {20, ACH_GIFTS20},
                                    {30, ACH_GIFTS30},
                                    {40, ACH_GIFTS_40},
                                    {50, ACH_GIFTS_50},
                                    {70, ACH_GIFTS_70},
                                    {90, ACH_GIFTS_90},
                                    {120, ACH_GIFTS_120},
                                    {150, ACH_GIFTS_150},
                                    {180, ACH_GIFTS_180},
                                    {200, ACH_GIFTS_200},
                                    {300, ACH_GIFTS_300}});
}

void incrementSpecialGifts() {
    add(specialGiftsTotal);
}

void incrementVideosWatched() {
    grantReachedGoals(
        add(videosWatched),
        {{30, ACH_VIDEO_WATCH_30}, {20, ACH_VIDEO_WATCH_20}, {10, ACH_VIDEO_WATCH_10}, {5, ACH_VIDEO_WATCH}});
}

void incrementVideoAccumulated(int amount) {
    add(videoAccumulated, amount);
    host().updateVideoTrigger();
}

// The coins are added before the check, which reads the new total.
void incrementTotalCoins(int amount) {
    add(totalCoins, amount);
    checkTotalCoinsAchievement();
}

// Takes no value to set: each call counts one more spin.
void setSpinTimes() {
    grantReachedGoals(
        add(spinTimes),
        {{1, ACH_SPIN_WHEEL}, {5, ACH_SPIN_5_TIMES}, {10, ACH_SPIN_10_TIMES}, {50, ACH_SPIN_50_TIMES}});
}

void incrementChallengePlays() {
    add(challengePlays);
}

// Each call counts one more win and is separate from the count of plays.
void setChallengeWins() {
    grantReachedGoals(
        add(challengeWins),
        {{5, ACH_WIN_5_CHALLENGE},     {10, ACH_WIN_10_CHALLENGE},   {50, ACH_WIN_50_CHALLENGE},
         {100, ACH_WIN_100_CHALLENGE}, {500, ACH_WIN_500_CHALLENGE}, {20, ACH_WIN_20_CHALLENGE},
         {30, ACH_WIN_30_CHALLENGE},   {40, ACH_WIN_40_CHALLENGE},   {70, ACH_WIN_70_CHALLENGE},
         {90, ACH_WIN_90_CHALLENGE},   {150, ACH_WIN_150_CHALLENGE}, {200, ACH_WIN_200_CHALLENGE},
         {250, ACH_WIN_250_CHALLENGE}, {300, ACH_WIN_300_CHALLENGE}, {60, ACH_WIN_60_CHALLENGE},
         {80, ACH_WIN_80_CHALLENGE},   {110, ACH_WIN_110_CHALLENGE}, {120, ACH_WIN_120_CHALLENGE},
         {130, ACH_WIN_130_CHALLENGE}, {140, ACH_WIN_140_CHALLENGE}, {160, ACH_WIN_160_CHALLENGE},
         {170, ACH_WIN_170_CHALLENGE}, {180, ACH_WIN_180_CHALLENGE}, {190, ACH_WIN_190_CHALLENGE},
         {225, ACH_WIN_225_CHALLENGE}, {275, ACH_WIN_275_CHALLENGE}});
}

// Takes a position from 0, not a challenge id from 1. Index 2 raises the third entry and reports
// it to slot 14. A bad index throws before anything is reported.
void incrementChallengeScore(int index) {
    host().reportScore(FIRST_CHALLENGE_SLOT + index, add(challengeData.at(index)));
}

// Tournaments are numbered from 0 here. A repeated win raises the number of wins and leaves the
// flags as they are.
void reportTournamentWin(int tournament) {
    TournamentRecord& won = tournamentData.at(tournament);
    won.hasWon = true;
    add(won.wins);
    // Winning one tournament opens the next. The last, index 8, has none after it, and the test
    // keeps the write inside the list.
    if (tournament + 1 < TOTAL_TOURNAMENTS) {
        tournamentData[tournament + 1].hasAcquired = true;
    }
}

} // namespace zorvane::SharedInterface
