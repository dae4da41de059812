// A series of six matches of one challenge among the four members: its schedule, results and standings. It
// lives in memory only. "The player" is whichever member is selected at the moment.
#pragma once

#include "challenges/match.hpp"
#include "state/ids.hpp"

#include <optional>
#include <string>
#include <vector>

namespace zorvane {

class Tournament {
public:
    static constexpr int TOTAL_ROUNDS = 6;
    static constexpr int PODIUM_PLACES = 3;

    using Seats = std::array<int, 4>; // member ids

    struct Row {
        std::string_view name;
        int p1; // the first prize, in coins
        int p2;
        int challengeId;
    };

    struct Standing {
        std::vector<int> scores; // by finished round
        int position = 0;        // 0 is first, as of the last `getOrder`
    };

    static constexpr std::array<Row, TOTAL_TOURNAMENTS> data{{
        {"Pairs Contest", 760, 390, CHALLENGE_PAIRS},
        {"Volleyball League", 900, 550, CHALLENGE_VOLLEYBALL},
        {"Football League", 900, 550, CHALLENGE_FOOTBALL},
        {"Tic-Tac-Toe Champ.", 680, 370, CHALLENGE_TICTACTOE},
        {"Derpball League", 660, 340, CHALLENGE_DERPBALL},
        {"Lyrics Contest", 720, 480, CHALLENGE_FILL_THE_LYRICS},
        {"Card Battle Contest", 750, 490, CHALLENGE_CARD_BATTLE},
        {"Sky Polo League", 900, 460, CHALLENGE_SKY_POLO},
        {"Bumper Cars Contest", 780, 400, CHALLENGE_BUMPERS_CARS},
    }};

    static std::optional<Tournament> instance; // the running one

    // Starts the tournament of that row of `data`, in place of any other.
    static void init(int row);
    static bool isActive() { return instance.has_value(); }
    static int playerMember();
    // The player's wins of the row's challenge.
    static int getTotalWins(int row);
    static const std::string& getChallengeName(int row);

    explicit Tournament(int row);

    int getChallengeId() const { return data.at(index).challengeId; }
    // Of the round to play next. Seats 0 and 1 meet, as do 2 and 3; in a team match the two pairs meet.
    const Seats& getRoundData() const { return rounds.at(currentRound); }
    bool isOver() const { return currentRound == TOTAL_ROUNDS; }

    // ---- A round, in this order

    void initRound();
    // Takes the scores of the match that has just ended.
    void pushLastResult();
    // Makes up the match that the computer plays against itself, and records the round. Does nothing unless a
    // round is open, so it may be called on every visit to the standings.
    void finishRound();

    int getScoreSum(int member) const;
    // From first to last, with the player last among equals. Also writes every `position`.
    Seats getOrder();
    int getPlayerPosition() const { return standings.at(playerMember()).position; }

    const int index; // the row of `data`
    const MatchType type;
    std::array<Seats, TOTAL_ROUNDS> rounds{};
    std::array<Standing, 4> standings; // by member id
    int currentRound = 0;              // how many are finished

private:
    // While a round is open: the score of each member who has played, by id.
    std::optional<std::array<std::optional<int>, 4>> lastResult;
};

} // namespace zorvane
