/*
 * Runs a series of six rounds among four members, combining the scores of played matches with
 * invented ones for members who sat out. The constructor fixes the schedule. `initRound` then
 * opens a round, `pushLastResult` fills in the scores of the match, and `finishRound` completes
 * and closes it. `lastResult` holds a value only while a round is open, which turns the latter two
 * into no-ops at other times. Member ids serve as indices into both `standings` and `lastResult`.
 */
#include "challenges/tournament.hpp"

#include "challenges/challenge_container.hpp"
#include "challenges/challenge_table.hpp"
#include "platform/random.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/chance.hpp"
#include "toolkit/random_generator.hpp"

#include <numeric>

namespace zorvane {

namespace {

// Letters "a" to "d" are indices into the constructor's `whoIsWho`; neighbours in a string form
// the pairs.
constexpr Tournament::Seats ALL_MEMBERS{0, 1, 2, 3};
// The player is "a", and meets or partners each of the others twice.
constexpr std::array<std::string_view, Tournament::TOTAL_ROUNDS> SCHEDULE{"abcd", "acdb", "adbc",
                                                                          "abdc", "acbd", "adcb"};

using Result = std::array<int, 2>;

Result shareOut(int total) {
    const int first = Chance::upTo(total);
    return {first, total - first};
}

Result raceTo(int winnersScore, int losersBest) {
    const bool firstWins = Random::next() > 0.5;
    const int losersScore = Chance::upTo(losersBest);
    return firstWins ? Result{winnersScore, losersScore} : Result{losersScore, winnersScore};
}

Result simulateTicTacToe() {
    constexpr int USUAL_MARGIN = 3;
    // The points shared out fall short of six, as if some rounds were tied. A draw of 0.5 gives 6
    // - int(3.5) = 3 points, and one of 0.99 gives 6 - int(1.05) = 5.
    Result result = shareOut(6 - static_cast<int>(6 - 5 * Random::next()));
    const auto [low, high] = std::ranges::minmax_element(result);
    if (*high - *low > USUAL_MARGIN && Random::next() > 0.85) {
        *high = *low + USUAL_MARGIN;
    }
    return result;
}

Result simulateLyrics() {
    Result result{35 + Chance::upTo(30), 35 + Chance::upTo(30)};
    const auto maybeOutlier = [&](double from, double to) {
        for (int& score : result) {
            if (Random::next() < 0.05) {
                score = static_cast<int>(Chance::between(from, to));
                // Leaves the lambda, so one call changes one score at most.
                return;
            }
        }
    };
    maybeOutlier(60, 70);
    maybeOutlier(30, 20);
    return result;
}

Result getRandomResult(int challengeId) {
    switch (challengeId) {
    case CHALLENGE_PAIRS:
        return shareOut(7);
    case CHALLENGE_VOLLEYBALL:
        return raceTo(10, 9);
    case CHALLENGE_TICTACTOE:
        return simulateTicTacToe();
    case CHALLENGE_FILL_THE_LYRICS:
        return simulateLyrics();
    case CHALLENGE_CARD_BATTLE:
        return raceTo(4, 4);
    default:
        return {}; // in a team match everybody has played
    }
}

} // namespace

std::optional<Tournament> Tournament::instance;

void Tournament::init(int row) {
    // The const members rule out assignment, so a new tournament is built in place and the old one
    // destroyed.
    instance.emplace(row);
}

int Tournament::playerMember() {
    return SharedInterface::getSelectedItem(CHARACTERS);
}

int Tournament::getTotalWins(int row) {
    // Challenge ids count from 1, the stored wins from 0.
    return SharedInterface::challengeData.at(data.at(row).challengeId - 1);
}

const std::string& Tournament::getChallengeName(int row) {
    return ChallengeTable::getLabel(data.at(row).challengeId);
}

// `type` is derived through `getChallengeId`, which reads `index`; `index` must stay declared
// first.
Tournament::Tournament(int row) : index(row), type(ChallengeTable::getChallengeType(getChallengeId())) {
    std::vector<int> whoIsWho(ALL_MEMBERS.begin(), ALL_MEMBERS.end());
    std::erase(whoIsWho, playerMember());
    RandomGenerator::randomizeVector(whoIsWho);
    // The others are shuffled without the player, who then goes in front as "a" and so has seat 0
    // in every round.
    whoIsWho.insert(whoIsWho.begin(), playerMember());
    for (int round = 0; round < TOTAL_ROUNDS; ++round) {
        std::ranges::transform(SCHEDULE[round], rounds[round].begin(),
                               [&](char seat) { return whoIsWho[seat - 'a']; });
    }
}

void Tournament::initRound() {
    // Opens the round with four empty scores, dropping any that were not yet recorded.
    lastResult.emplace();
}

void Tournament::pushLastResult() {
    if (!lastResult) {
        return;
    }
    const std::vector<int>& members = ChallengeContainer::characterVector;
    for (int slot = 0; slot < std::ssize(members); ++slot) {
        // Sides count from 1, hence the - 1. Members on the same side get the same score.
        lastResult->at(members[slot]) = ChallengeContainer::scoreData.at(sideOfSlot(type, slot) - 1);
    }
}

void Tournament::finishRound() {
    // Testing `isOver` first also keeps `getRoundData` from reading past the last round, where
    // `at` would throw.
    if (!lastResult || isOver()) {
        return;
    }
    const Result simulated = getRandomResult(getChallengeId());
    std::size_t taken = 0;
    for (const int member : getRoundData()) {
        // Members without a score take the two halves of the invented result in seat order. With
        // seats 2, 0, 3, 1, a played match between 2 and 0 and an invented 10-4, member 3 gets 10
        // and member 1 gets 4.
        standings[member].scores.push_back((*lastResult)[member].value_or(simulated[taken % 2]));
        taken += !(*lastResult)[member];
    }
    // Closes the round, so that a repeated call cannot record it twice.
    lastResult.reset();
    ++currentRound;
}

int Tournament::getScoreSum(int member) const {
    const std::vector<int>& scores = standings.at(member).scores;
    return std::accumulate(scores.begin(), scores.end(), 0);
}

// An exchange sort, whose passes also settle the order of computer players with equal points.
Tournament::Seats Tournament::getOrder() {
    Seats order = ALL_MEMBERS;
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const int margin = getScoreSum(order[i]) - getScoreSum(order[j]);
            // With sums of 12, 12, 20 and 5 for members 0 to 3 and member 0 as the player, the
            // order becomes 2, 1, 0, 3. Before any round is finished all sums are 0 and the player
            // comes last.
            if (margin < 0 || (margin == 0 && order[i] == playerMember())) {
                std::swap(order[i], order[j]);
            }
        }
        // Place `i` is final once the inner loop has ended.
        standings[order[i]].position = static_cast<int>(i);
    }
    return order;
}

} // namespace zorvane
