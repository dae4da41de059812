// The terms that challenges, their screens and the tournaments share.
//
// A *slot* is a character's place in a match and counts from 0, which is the player. A *side* is a score on
// the board and counts from 1, which is the player's: one for each slot, or for each pair in a team match.
#pragma once

#include <array>
#include <string_view>

namespace zorvane {

// Also the frames of the score board and of the versus intro.
enum MatchType { ALL_ON_ALL = 1, ONE_ON_ONE, TWO_ON_TWO };

inline constexpr int PLAYER_SLOT = 0;
inline constexpr int PARTNER_SLOT = 1;  // in a team match
inline constexpr int OPPONENT_SLOT = 1; // in a one-on-one match
inline constexpr int PLAYER_SIDE = 1;
inline constexpr int OPPONENT_SIDE = 2;

// In a match of two sides.
constexpr int otherSide(int side) {
    return side == PLAYER_SIDE ? OPPONENT_SIDE : PLAYER_SIDE;
}

constexpr int slotCount(MatchType type) {
    return type == ONE_ON_ONE ? 2 : 4;
}

constexpr int sideCount(MatchType type) {
    return type == ALL_ON_ALL ? 4 : 2;
}

constexpr int sideOfSlot(MatchType type, int slot) {
    return (type == TWO_ON_TWO ? slot / 2 : slot) + 1;
}

// One line of the result screen.
struct ResultLine {
    static constexpr int NO_AMOUNT = -1;

    std::string_view label; // a constant, which is also a frame label of "challenges/ResultIcon"
    int value = NO_AMOUNT;  // not shown when negative
    int reward = 0;         // coins
    bool operator==(const ResultLine&) const = default;
};

using ResultLines = std::array<ResultLine, 3>;

// Something that differs between the band members, looked up by a member's id.
template <class T>
struct ByMember {
    T torvin;
    T wendal;
    T brisco;
    T jorund;

    constexpr T operator[](int member) const { return std::array{torvin, wendal, brisco, jorund}.at(member); }
};

inline constexpr ByMember<std::string_view> MEMBER_NAMES{"Torvin", "Wendal", "Brisco", "Jorund"};

} // namespace zorvane
