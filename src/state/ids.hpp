// The numbers by which the whole game names shop categories, notices, minigames and challenges.
#pragma once

namespace zorvane {

// Shop categories, by index.
inline constexpr int CHARACTERS = 0;
// A category's number is its position both in the catalogue and in the saved list, so reordering
// these would make existing saves fail their check.
inline constexpr int WORLDS = 1;
inline constexpr int SONGS = 2;
inline constexpr int TSHIRTS = 3;
inline constexpr int SHOES = 4;
inline constexpr int HATS = 5;
inline constexpr int GAMEMODES = 6;
inline constexpr int OBSTACLES = 7;
inline constexpr int BIRDS = 8;
inline constexpr int ENEMIES = 9;
inline constexpr int BOOSTS = 10;
inline constexpr int CHALLENGES = 11;
inline constexpr int THEMES = 12;
inline constexpr int MASKS = 13;
// The upper bound for the saved category list, and the end of the loops that index the catalogue.
inline constexpr int TOTAL_CATEGORIES = 14;

inline constexpr int NOTIFICATION_GIFT = 0;
inline constexpr int NOTIFICATION_STAR = 1;
inline constexpr int NOTIFICATION_SETTINGS = 2;

// A minigame's product in GAMEMODES has the index id - 1.
inline constexpr int MINIGAME_GLIDROW = 1;
// A minigame's id is stored in its record and must equal the record's position + 1.
inline constexpr int MINIGAME_SWING = 2;
inline constexpr int MINIGAME_FREEFALL = 3;
inline constexpr int MINIGAME_AVOIDER = 4;
inline constexpr int MINIGAME_DASH = 5;
inline constexpr int MINIGAME_COLLECT = 6;
inline constexpr int MINIGAME_MAZE = 7;
inline constexpr int MINIGAME_TAP = 8;
// Leaderboard slots are counted from this total: with 9 minigames, games played would move from
// slot 10 to 11 and the later slots would shift along.
inline constexpr int TOTAL_MINIGAMES = 8;

// A challenge's product in CHALLENGES has the index id - 1.
inline constexpr int CHALLENGE_MONSTERBUSTER = 1;
inline constexpr int CHALLENGE_PAIRS = 2;
inline constexpr int CHALLENGE_VOLLEYBALL = 3;
inline constexpr int CHALLENGE_CATCHPETS = 4;
inline constexpr int CHALLENGE_TICTACTOE = 5;
inline constexpr int CHALLENGE_SKYBATTLE = 6;
inline constexpr int CHALLENGE_FOOTBALL = 7;
inline constexpr int CHALLENGE_RACE = 8;
inline constexpr int CHALLENGE_JUMP = 9;
inline constexpr int CHALLENGE_DERPBALL = 10;
inline constexpr int CHALLENGE_COIN_RAIN = 11;
inline constexpr int CHALLENGE_FILL_THE_LYRICS = 12;
inline constexpr int CHALLENGE_CARD_BATTLE = 13;
inline constexpr int CHALLENGE_GUESS_THE_SONG = 14;
inline constexpr int CHALLENGE_SKY_POLO = 15;
inline constexpr int CHALLENGE_BUMPERS_CARS = 16;
// The most entries a saved challengeData may hold.
inline constexpr int TOTAL_CHALLENGES = 16;

// Tournaments are indexed from 0, so the last is 8.
inline constexpr int TOTAL_TOURNAMENTS = 9;
inline constexpr int TOTAL_CHESTS = 27;

} // namespace zorvane
