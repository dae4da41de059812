/*
 * Keeps one row per challenge id: a fixed contest type and length, and a factory that starts out
 * null. Constructing a ChallengeClass calls bind, which fills in the factory; create later calls
 * it to make the sketch, so binding has to come first. Labels come from the shop's data, not from
 * the rows.
 */
#include "challenges/challenge_table.hpp"

#include "challenges/challenge_sketch.hpp"
#include "state/shop_manager.hpp"

#include <stdexcept>

namespace zorvane::ChallengeTable {

namespace {

enum Length { UNTIMED, TIMED };

struct Row {
    MatchType type;
    Length length;
    Factory factory = nullptr;
};

// constinit makes the rows ready before the constructors of globals run, so a ChallengeClass in
// another source file can bind whatever the initialisation order.
constinit std::array<Row, TOTAL_CHALLENGES> rows{{
    {ALL_ON_ALL, TIMED},   // CHALLENGE_MONSTERBUSTER
    {ONE_ON_ONE, UNTIMED}, // CHALLENGE_PAIRS
    {ONE_ON_ONE, UNTIMED}, // CHALLENGE_VOLLEYBALL
    {TWO_ON_TWO, TIMED},   // CHALLENGE_CATCHPETS
    {ONE_ON_ONE, UNTIMED}, // CHALLENGE_TICTACTOE
    {ALL_ON_ALL, TIMED},   // CHALLENGE_SKYBATTLE
    {TWO_ON_TWO, TIMED},   // CHALLENGE_FOOTBALL
    {ALL_ON_ALL, TIMED},   // CHALLENGE_RACE
    {ALL_ON_ALL, TIMED},   // CHALLENGE_JUMP
    {TWO_ON_TWO, TIMED},   // CHALLENGE_DERPBALL
    {ALL_ON_ALL, TIMED},   // CHALLENGE_COIN_RAIN
    {ONE_ON_ONE, TIMED},   // CHALLENGE_FILL_THE_LYRICS
    {ONE_ON_ONE, UNTIMED}, // CHALLENGE_CARD_BATTLE
    {ALL_ON_ALL, TIMED},   // CHALLENGE_GUESS_THE_SONG
    {TWO_ON_TWO, TIMED},   // CHALLENGE_SKY_POLO
    {TWO_ON_TWO, TIMED},   // CHALLENGE_BUMPERS_CARS
}};

// Ids count from 1, so id 1 is row 0. An id of 0 makes at() throw std::out_of_range, as does one
// past the last row.
Row& rowOf(int id) {
    return rows.at(id - 1);
}

} // namespace

MatchType getChallengeType(int id) {
    return rowOf(id).type;
}

bool hasTimeBar(int id) {
    return rowOf(id).length == TIMED;
}

const std::string& getLabel(int id) {
    return ShopManager::getInstance().categories.at(CHALLENGES).productVector.at(id - 1).label;
}

void bind(int id, Factory factory) {
    rowOf(id).factory = factory;
}

Ref<ChallengeSketch> create(int id) {
    if (!rowOf(id).factory) {
        throw std::logic_error("no class plays the challenge " + getLabel(id));
    }
    return rowOf(id).factory();
}

} // namespace zorvane::ChallengeTable
