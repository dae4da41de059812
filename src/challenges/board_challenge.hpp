// What the board games share: two members on pipes who take turns, a sign that says whose turn it is, and the
// computer's hand.
//
// The art holds `turnIndicator` and a board with a `hand`. The board's second frame is for really long
// screens.
#pragma once

#include "challenges/challenge_sketch.hpp"
#include "toolkit/transformable_object.hpp"

namespace zorvane {

class BoardChallenge : public ChallengeSketch {
public:
    void init() override;
    void start() override;
    void destroy() override;

    int whoseTurn = PLAYER_SIDE;

protected:
    BoardChallenge(std::string_view symbolName, std::string_view boardName);

    bool isPlayersTurn() const { return whoseTurn == PLAYER_SIDE; }
    Character& characterOf(int side) const { return *charVec[side - 1]; }
    void passTurn();
    void announce(std::string_view text, Color color);
    // For the side whose turn it is, which also rises on its pipe.
    void scorePoint();

    Clip& board;
    Clip& hand = board.child("hand");
    TransformableObject& turnIndicator = child<TransformableObject>("turnIndicator");

private:
    void announceTurn();
};

} // namespace zorvane
