// Pairs: fourteen cards face down, turned up two at a time. Whoever finds a pair scores and goes again.
#pragma once

#include "challenges/board_challenge.hpp"
#include "challenges/pairs_opponent.hpp"

namespace zorvane {

class PairsChallenge : public BoardChallenge {
public:
    static constexpr int TOTAL_CARDS = 14;
    static constexpr int BACK_FRAME = 1; // the faces follow

    PairsChallenge();

    void init() override;

    // Cards count from 0.
    Clip& card(int index) const { return board.child("c" + std::to_string(index + 1)); }
    std::vector<int> faceDownCards() const;

    std::array<int, TOTAL_CARDS> answers{}; // each card's face, from 1

private:
    void onClickDown(const Event& event) override;
    void turnCard(int index);
    void onCardTurned();

    void initAI();
    void reachFor(int index);
    void pressWithHand(int index);
    void hideHand();

    void checkAnswer();
    void onPairTaken();
    void setMoods();
    void setTurn();
    void beginPick();

    ResultLines resultLines() const override;
    void checkAchievements() const override;

    PairsOpponent opponent;
    std::vector<int> picks; // the cards turned up in this pick
    int cardCount = 0;      // those of them that have come to rest
    int turns = 1;          // the player's
    int combo = 0;          // pairs found in this turn
};

} // namespace zorvane
