// The sixteen challenges: how each is contested, and which class plays it. A class enters itself from its own
// source file:
//
//     const ChallengeClass<FootballChallenge> challengeClass(CHALLENGE_FOOTBALL);
#pragma once

#include "challenges/match.hpp"
#include "runtime/object.hpp"
#include "state/ids.hpp"

#include <string>

namespace zorvane {

class ChallengeSketch;

namespace ChallengeTable {

using Factory = Ref<ChallengeSketch> (*)();

MatchType getChallengeType(int id);
bool hasTimeBar(int id);
// As the shop names it.
const std::string& getLabel(int id);

void bind(int id, Factory factory);
Ref<ChallengeSketch> create(int id);

} // namespace ChallengeTable

template <class T>
struct ChallengeClass {
    explicit ChallengeClass(int id) {
        ChallengeTable::bind(id, []() -> Ref<ChallengeSketch> { return make<T>(); });
    }
};

} // namespace zorvane
