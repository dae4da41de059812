// Card battle: two hands of four cards attack each other in turn, until one has been destroyed.
//
// card_battle.cpp holds the course of a match, and card_battle_shows.cpp the animations that carry it along.
#pragma once

#include "challenges/battle_card.hpp"
#include "challenges/challenge_sketch.hpp"

namespace zorvane {

class CardBattleChallenge : public ChallengeSketch {
public:
    // Whichever side attacks picks both cards: first its own, then the defender.
    enum GameState {
        GAME_STATE_SELECTING_DECK,
        GAME_STATE_ANIMATING,
        GAME_STATE_PICKING_FIRST_CARD,
        GAME_STATE_PICKING_SECOND_CARD,
    };

    // One side of the table.
    struct Seat {
        CardData& fighter() { return hand.cards[current]; }
        BattleCard& fighterCard() const { return *cards[current]; }

        Clip& field;     // where its card stands in a battle
        Clip& circle;    // its number in the versus indicator
        double outwards; // -1 on the left, 1 on the right
        CardHand hand{};
        std::array<BattleCard*, CardHand::SIZE> cards{}; // in the hand's order, wherever they lie
        int current = 0;                                 // the card that it sent to the field last
    };

    // The side that opened the latest match. The other one opens the next.
    static inline int whoStarts = OPPONENT_SIDE;

    CardBattleChallenge();

    void init() override;
    void start() override;

    GameState currentGameState = GAME_STATE_ANIMATING;
    Seat playerSeat{child("playerField"), child("versusIndicator.playerCircle"), -1};
    Seat enemySeat{child("enemyField"), child("versusIndicator.enemyCircle"), 1};

private:
    static constexpr int DECKS = 3;
    // The frames of a field and of an icon.
    enum Role { ATTACKER = 1, DEFENDER };

    Seat& seatOf(int side) { return side == PLAYER_SIDE ? playerSeat : enemySeat; }
    int sideIn(Role role) const { return role == ATTACKER ? whoseTurn : otherSide(whoseTurn); }
    Seat& seatIn(Role role) { return seatOf(sideIn(role)); }
    BattleCard& deckCard(int deck, int index) const;

    void initCards();
    void layOut();

    void onClickDown(const Event& event) override;
    void onDeckSelected(int playerDeck);
    void onNextRound();
    void askForCard(Role role);
    int decideWhichCardToTake() const;
    void selectCard(Role role, int index);
    void onCardSelected(Role role);
    void onCardAttacked();
    void finishRound();
    void settleFighter(int side);

    ResultLines resultLines() const override;
    void checkAchievements() const override;

    // ---- The shows

    void showDeal(int playerDeck, int enemyDeck);
    void showDealtCard(int side, int deck, int index);
    void showFields();
    void showInfoBox(std::string_view text);
    void addFocusToCards(Role role);
    void handPressOn(const BattleCard& target, Callback<> then);
    void battleUp();
    void showClash();
    void shuffleCards();
    void onCardsDidHide();

    Clip& shadow = child("shadow");
    Clip& infoBox = child("infoBox");
    Clip& hand = child("hand");
    Clip& versusIndicator = child("versusIndicator");
    int whoseTurn = PLAYER_SIDE;
    bool hasKilledPizza = false; // the player's slice of pizza has destroyed a defender
};

} // namespace zorvane
