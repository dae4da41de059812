// The player's progress and settings. Read the fields freely; change them through the operations, which save.
#pragma once

#include "platform/clock.hpp"
#include "state/award_ids.hpp"
#include "state/ids.hpp"
#include "state/shop_manager.hpp"
#include "state/state_host.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

struct Notice {
    int type = NOTIFICATION_GIFT;
    std::string title;
    std::string msg;
    bool operator==(const Notice&) const = default;
};

struct Award {
    int id = 0;
    std::string title; // unique: claims go by it
    std::string description;
    int reward = 0;
    bool unlocked = false;
    bool claimed = false;
    bool operator==(const Award&) const = default;
};

struct MinigameRecord {
    int id = 0;
    int best = 0;
    bool operator==(const MinigameRecord&) const = default;
};

struct ChestRecord {
    int numStars = 0; // needed to open it
    bool claimed = false;
    bool operator==(const ChestRecord&) const = default;
};

struct TournamentRecord {
    bool hasAcquired = false;
    bool hasWon = false;
    int wins = 0;
    bool operator==(const TournamentRecord&) const = default;
};

// A gift with this title opens the special-gift window. Its message is a product's label, an amount followed
// by the mark, or empty for a draw.
inline constexpr char SPECIAL_GIFT_TITLE[] = "Special Gift";
inline constexpr char COIN_GIFT_MARK[] = "COINS!";
// What is on offer once everything with a price is owned.
inline constexpr char NO_OFFER[] = "NOT AVAILABLE";
inline constexpr int VIDEOS_PER_OFFER = 3;
inline constexpr int TOTAL_HAIR_COLORS = 9;
inline constexpr int TOTAL_COIN_GOALS = 44;
inline constexpr int STARTING_VIDEO_ACCUMULATED = 40;
inline constexpr int STARTING_COINS = 2000; // a new game's balance and lifetime coins

// The levels of `sfxVolume`.
inline constexpr int SFX_FULL = 1;
inline constexpr int SFX_QUIET = 2;
inline constexpr int SFX_OFF = 3;

namespace SharedInterface {

inline constexpr char sharedObjectID[] = "ShopInfoDataSecret";

// ---- Saved fields. Each name is also a key of stored games and cloud copies, odd spellings included.

inline std::vector<Notice> notifications;     // oldest first
inline std::vector<Award> awards;             // in the order they were added, which is not that of their ids
inline std::vector<MinigameRecord> minigames; // by minigame id - 1
inline std::vector<int> challengeData;        // wins, by challenge id - 1
inline std::vector<ChestRecord> surpriseData;
inline std::vector<TournamentRecord> tournamentData;

// Settings.
inline bool hasMusic, hasSound, hasAlerts, hasRatedApp;
inline int sfxVolume = SFX_FULL;
inline std::optional<std::vector<int>> shopTabScrollerPositions;

// The daily check.
inline int lastDay, lastMonth, lastYear, daysInARow;

// Counters.
inline int totalGamesPlayed, newBestCount, totalUsedTurbo, challengePlays, challengeWins;
inline int giftsOpened, specialGiftsTotal, videosWatched, videoAccumulated;
inline int totalCoins; // earned in all, never lowered
inline int currentGoalForTotalCoins;

// The hidden pets.
inline bool hasSkaddle, hasOruvel, hasFlimmet;

// The bonus wheel.
inline std::optional<Date> lastBonusDate;
inline int spinTimes;
inline bool hasHairSpray, hasRoulleteStar;
inline int jorrsHairColor = 1;

// Traits: unlocked by a chest, and worn.
inline bool hasDrumSticks, isTorvinUsingDrumsticks;
inline bool hasGlasses, isTorvinWearingGlasses;
inline bool hasHairHighlight, isWendalsHairHightlighted;
inline bool hasShirtlessMode, isWendalNaked;
inline bool hasLipRing, isBriscoUsingLipRing;
inline bool hasBeard, isBriscoWithBeardOn;
inline bool hasPizza, isJorundHoldingPizza;
inline bool hasEyebrowPiercing, isJorundUsingPiercing;

// Options that chests unlock.
inline bool hasPreviewMode, hasTournament, hasThemes, hasMasks;

// The timed offer.
inline std::string targetOffer; // a product's label or NO_OFFER; empty until the first draw
inline std::optional<Date> lastOfferDate;
inline int videosLeft;

// Not saved: the shop's preview switch.
inline bool hasPreview;

// ---- Start-up and saving

// Creates or loads the saved game, brings it up to date and runs the daily check.
void init(StateHost& application);
// The application given to `init`.
StateHost& host();
void checkShopVersion();
// Saves whatever was changed directly, in the fields or in the catalogue.
void saveInitializedVariables();

// The names of the saved fields, in save order.
std::vector<std::string> sharedVariables();
// A saved field as it is stored; nothing when there is no such field.
std::optional<Memory::Json> getSavedField(std::string_view name);
// For outside values: sets a number or a switch. False, changing nothing, unless the field exists and can
// hold the value.
bool setSavedField(std::string_view name, const Memory::Json& value);
bool canSetSavedField(std::string_view name, const Memory::Json& value);

// ---- The shop

int getSelectedItem(int category);
const std::string& getSelectedItemName(int category);
// -1 when none was saved.
int getShopTabScrollableYPosition(int category);
void setShopTabScrollableYPosition(int category, int y);

// ---- Awards. The game unlocks and claims through the application, which adds the coins and the feedback.

// True when the award was locked.
bool getAward(int id);
// True when the award was unclaimed.
bool claimAward(std::string_view title);
int getAmountOfUnlockedStars();
int getAmountOfTotalStars();

// ---- Notices and gifts

void pushNotification(int type, const std::string& title = "", const std::string& msg = "");
// The newest notice of the type; one without texts when there is none.
Notice getNotificationMetadata(int type);
// Removes the newest notice of the type.
void deleteNotification(int type);
void checkDailyBonus();
void incrementGiftsOpened();
void incrementSpecialGifts();

// ---- Scores and counters. `minigame` is a minigame's id.

int getBestScore(int minigame);
void reportBestScore(int minigame, int score);
void checkScoreAchievements(int minigame, int score);
void incrementNewBestCount();
void setTotalGamesPlayed(int added = 1);
void incrementTotalUsedTurbo();
void setHasSkaddle();
void setHasOruvel();
void setHasFlimmet();
bool checkIfAllPetsHaveBeenUnlocked();
void incrementVideosWatched();
void incrementVideoAccumulated(int amount);
void incrementTotalCoins(int amount);
void incrementChallengePlays();
// Counts one more win.
void setChallengeWins();
// `index` is the challenge's id - 1.
void incrementChallengeScore(int index);

// ---- Chests and tournaments

// Opens the chest if it is unclaimed and the player has the stars.
void getSurprise(int chest);
bool hasShuffleButton();
bool hasJorundNewHairColors();
int getAmountOfUnlockedSurprises();
void reportTournamentWin(int tournament);

// ---- The timed offer and the bonus wheel. Their dates are the last one fetched from the internet.

// Draws a new offer.
void getTargetOffer();
void setOfferDate();
void decrementVideosLeft();
void setBonusDate();
void setHasHairSpray();
void setHasRoulleteStar();
// Counts one more spin.
void setSpinTimes();

// ---- Switches

// Sets and saves one of the Boolean fields: `setBooleanProperty(SharedInterface::isWendalNaked, true)`.
void setBooleanProperty(bool& field, bool value);
void setJorrsHair(int color);
void setHasMusic(bool on);
void setHasSound(bool on);
void setSfxVolume(int level);
void setHasAlert(bool on);
void setHasRatedApp(bool on);

} // namespace SharedInterface

} // namespace zorvane
