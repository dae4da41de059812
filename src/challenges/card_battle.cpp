/*
 * Plays a card battle in rounds: the side to move picks an attacker of its own and a defender of
 * the other side, the attacker strikes, and the turn passes. Clicks and the computer's choices
 * both enter through `selectCard`, and tween callbacks lead from one step to the next.
 * `currentGameState` lets a click count only in the step that waits for it. The cards on the table
 * and the data in the hands go by the same index, and a seat's `current` marks its fighter. The
 * match ends when one side has destroyed as many cards as a hand holds.
 */
#include "challenges/card_battle.hpp"

#include "app/main.hpp"
#include "runtime/stage.hpp"
#include "toolkit/chance.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/sequence_max.hpp"

namespace zorvane {

namespace {

const ChallengeClass<CardBattleChallenge> challengeClass(CHALLENGE_CARD_BATTLE);

constexpr double PIPE_Y = 730;
// On screens squarer than this, the computer's cards rise further, by a share of their height. They are drawn
// small enough to stay clear of the score board even so.
constexpr double ROOMY_PROPORTION = 1.75;
constexpr int BRISCO_CAUTION_KILLS = 2;
constexpr double HOMECOMING_SECONDS = 0.3;

constexpr AwardGoals WIN_AWARDS{
    {5, ACH_CARD_BATTLE_WIN_5},   {10, ACH_CARD_BATTLE_WIN_10}, {20, ACH_CARD_BATTLE_WIN_20},
    {30, ACH_CARD_BATTLE_WIN_30}, {40, ACH_CARD_BATTLE_WIN_40}, {60, ACH_CARD_BATTLE_WIN_60},
    {80, ACH_CARD_BATTLE_WIN_80}, {100, ACH_CARD_BATTLE_100},
};
constexpr ByMember<int> OPPONENT_AWARDS{ACH_CARD_BATTLE_TORVIN, ACH_CARD_BATTLE_WENDAL,
                                        ACH_CARD_BATTLE_BRISCO, ACH_CARD_BATTLE_JORUND};

} // namespace

// ---- Set-up

CardBattleChallenge::CardBattleChallenge() : ChallengeSketch("challenges/CardBattle") {}

void CardBattleChallenge::init() {
    ChallengeSketch::init();
    // Has to come before `layOut`, which moves the enemy cards that this call looks up.
    initCards();
    layOut();
    // The sides take turns at starting from one match to the next. `whoStarts` keeps the starter
    // for the awards, while `whoseTurn` changes with the rounds.
    whoseTurn = whoStarts = otherSide(whoStarts);
    for (const Ref<DisplayObject>& each : children()) {
        // Leaves the cards alone open to clicks. With their children closed, the event's target is
        // the card itself, which is what `onClickDown` compares.
        each->mouseEnabled = dynamic_cast<BattleCard*>(each.get()) != nullptr;
        each->mouseChildren = false;
    }
}

void CardBattleChallenge::initCards() {
    const auto [playerHand, enemyHand] = CardHand::deal();
    playerSeat.hand = playerHand;
    enemySeat.hand = enemyHand;
    for (int index = 0; index < CardHand::SIZE; ++index) {
        playerSeat.cards[index] = &child<BattleCard>("pCard" + std::to_string(index + 1));
        enemySeat.cards[index] = &child<BattleCard>("eCard" + std::to_string(index + 1));
    }
}

void CardBattleChallenge::layOut() {
    const double extra = Screen::getAdditionalHeight();
    faceAcrossPipes(static_cast<int>(PIPE_Y - extra / 3));
    for (Clip* clip : {&playerSeat.field, &enemySeat.field, &infoBox}) {
        clip->y -= extra / 2;
    }
    for (int index = 0; index < CardHand::SIZE; ++index) {
        for (int deck = 1; deck <= DECKS; ++deck) {
            deckCard(deck, index).y -= extra / 2;
        }
        BattleCard& card = *enemySeat.cards[index];
        // At a proportion of 1.5 the card rises by a further quarter of its height; from 1.75 on,
        // the extra share is 0.
        card.y -= extra + std::max(0.0, ROOMY_PROPORTION - Screen::getProportion()) * card.height();
        // Makes the raised place the card's initial one, so that it goes home there after a
        // battle.
        card.iniY = card.y;
    }
}

// Decks count from 1 and indices from 0, while the names count both from 1: deck 2 with index 0 is
// "deck2_1".
BattleCard& CardBattleChallenge::deckCard(int deck, int index) const {
    return child<BattleCard>("deck" + std::to_string(deck) + "_" + std::to_string(index + 1));
}

void CardBattleChallenge::start() {
    ChallengeSketch::start();
    addActionListener(MOUSE_DOWN);
    currentGameState = GAME_STATE_SELECTING_DECK;
    Tween::to(infoBox, 0.1, {.x = Stage::WIDTH / 2});
}

// ---- Picking

void CardBattleChallenge::onClickDown(const Event& event) {
    // Whatever a click chooses sets the state to animating at once, so the rest of the loop, and
    // further clicks during the animation, match nothing.
    for (int index = 0; index < CardHand::SIZE; ++index) {
        if (currentGameState == GAME_STATE_PICKING_FIRST_CARD && event.target == playerSeat.cards[index]) {
            selectCard(ATTACKER, index);
        } else if (currentGameState == GAME_STATE_PICKING_SECOND_CARD &&
                   event.target == enemySeat.cards[index]) {
            selectCard(DEFENDER, index);
        }
        for (int deck = 1; deck <= DECKS; ++deck) {
            if (currentGameState == GAME_STATE_SELECTING_DECK && event.target == &deckCard(deck, index)) {
                onDeckSelected(deck);
            }
        }
    }
}

// The choice is only for show: the hands have been dealt already.
void CardBattleChallenge::onDeckSelected(int playerDeck) {
    currentGameState = GAME_STATE_ANIMATING;
    Main::playSound(SND_SELECT);
    int enemyDeck = playerDeck;
    // Draws again until the computer's deck differs from the player's, so there must be at least
    // two decks.
    while (enemyDeck == playerDeck) {
        enemyDeck = 1 + Chance::upTo(DECKS - 1);
    }
    showDeal(playerDeck, enemyDeck);
}

void CardBattleChallenge::onNextRound() {
    for (const Role role : {ATTACKER, DEFENDER}) {
        seatIn(role).field.gotoAndStop(role);
    }
    showFields();
}

void CardBattleChallenge::askForCard(Role role) {
    // The side to move makes both choices, so in the player's turn the defender is picked by the
    // player too, and in the computer's turn it picks one of the player's cards.
    if (whoseTurn == PLAYER_SIDE) {
        showInfoBox(role == ATTACKER ? "Your turn!" : "Pick an enemy card!");
        currentGameState = role == ATTACKER ? GAME_STATE_PICKING_FIRST_CARD : GAME_STATE_PICKING_SECOND_CARD;
    } else {
        if (role == ATTACKER) {
            showInfoBox(std::string(nameOf(OPPONENT_SLOT)) + "'s turn!");
        }
        const int index = role == ATTACKER ? decideWhichCardToTake() : playerSeat.hand.getACardToAttack();
        handPressOn(*seatIn(role).cards[index], {this, &CardBattleChallenge::selectCard, role, index});
    }
    addFocusToCards(role);
}

// The computer's attacker.
int CardBattleChallenge::decideWhichCardToTake() const {
    const int strongest = enemySeat.hand.getHighestAttackCard();
    const int frailest = enemySeat.hand.getLowestDefendingCard();
    switch (memberIn(OPPONENT_SLOT)) {
    case Character::TORVIN:
        return frailest;
    case Character::WENDAL:
        // While the player is ahead this is the strongest card without a draw; otherwise chance
        // decides between the two.
        return !isPlayerAhead() && returnRandomBool() ? frailest : strongest;
    case Character::BRISCO:
        // Up to one kill by the player, the choice is the card that `getNextCard` gives after the
        // frailest; from two on, the frailest itself.
        return score(PLAYER_SIDE) >= BRISCO_CAUTION_KILLS ? frailest : enemySeat.hand.getNextCard(frailest);
    default:
        return strongest;
    }
}

void CardBattleChallenge::selectCard(Role role, int index) {
    currentGameState = GAME_STATE_ANIMATING;
    Seat& seat = seatIn(role);
    // Has to be set before `fighterCard` and `fighter` are used, since they go by it.
    seat.current = index;
    seat.field.visible = false;
    seat.fighterCard().tweenToObjectState(seat.field, 0.1, Ease::Linear,
                                          {this, &CardBattleChallenge::onCardSelected, role});
    Main::playSound(SND_SMOOTH_WHIP);
}

void CardBattleChallenge::onCardSelected(Role role) {
    Seat& seat = seatIn(role);
    // The face is set once the card has reached its field, which also uncovers a computer's card
    // that was lying on its back.
    seat.fighterCard().setCard(seat.fighter());
    // The attacker's arrival asks for the defender, and the defender's arrival starts the battle.
    const Callback<> next = role == ATTACKER ? Callback<>(this, &CardBattleChallenge::askForCard, DEFENDER)
                                             : Callback<>(this, &CardBattleChallenge::battleUp);
    SequenceMax::pushActionAndPlay(seat.fighterCard(), 0.2, {.scale = 1.2}, {.scale = 1}, {SND_SELECT}, next);
}

// ---- A battle

void CardBattleChallenge::onCardAttacked() {
    CardData& attacker = seatIn(ATTACKER).fighter();
    CardData& defender = seatIn(DEFENDER).fighter();
    // Works on the cards in the hands themselves, through references, so the damage lasts into
    // later rounds. The test for a dead defender and the redrawing below must therefore follow it.
    attacker.strike(defender);
    if (whoseTurn == PLAYER_SIDE && attacker.name == PIZZA_CARD && defender.isDead) {
        hasKilledPizza = true;
    }
    seatIn(DEFENDER).fighterCard().setCard(defender);
    showClash();
    Tween::delayedCall(0.6, {this, &CardBattleChallenge::finishRound});
}

void CardBattleChallenge::finishRound() {
    versusIndicator.visible = false;
    enemySeat.fighterCard().showBack();
    // Both sides are settled before the score is read, as this is where the kills are added.
    settleFighter(PLAYER_SIDE);
    settleFighter(OPPONENT_SIDE);
    Main::playSound(SND_BEST);
    whoseTurn = otherSide(whoseTurn);
    // A score equal to the hand's size means that the other side has no card left.
    if (score(getWinner()) == CardHand::SIZE) {
        onGameOver();
        // The end has stopped every tween, the survivor's way home among them.
        for (Seat* seat : {&playerSeat, &enemySeat}) {
            if (!seat->fighter().isDead) {
                seat->fighterCard().tweenToInitialState(HOMECOMING_SECONDS);
            }
        }
    } else {
        Tween::delayedCall(0.5, {this, &CardBattleChallenge::shuffleCards});
    }
}

// A destroyed card goes back too, unseen, so that the gap it leaves is shuffled with the row.
void CardBattleChallenge::settleFighter(int side) {
    Seat& seat = seatOf(side);
    // Stops whatever still moves the card, so that it does not compete with the way home.
    Tween::killTweensOf(seat.fighterCard());
    seat.fighterCard().tweenToInitialState(HOMECOMING_SECONDS);
    if (!seat.fighter().isDead) {
        Main::playSound(SND_SMOOTH_WHIP);
        return;
    }
    seat.fighterCard().visible = false;
    const int killer = otherSide(side);
    // Added before the moods are chosen, so that the new point counts: a killer who goes from 0:2
    // to 1:2 is still behind and looks determined, not happy.
    addScore(killer);
    charVec[killer - 1]->setMood(getWinner() == killer ? Character::MOOD_HAPPY : Character::MOOD_DETERMINED);
    charVec[side - 1]->setMood(returnRandomBool() ? Character::MOOD_SCARED : Character::MOOD_WTF);
}

// ---- The end

ResultLines CardBattleChallenge::resultLines() const {
    return {winnerLine(40), scoreLine("Kills ", 10), differenceLine(15, "Difference ")};
}

void CardBattleChallenge::checkAchievements() const {
    grantReachedGoals(totalWins(), WIN_AWARDS);
    if (isPlayerAhead()) {
        award(OPPONENT_AWARDS[memberIn(OPPONENT_SLOT)]);
        // Goes by who opened the match, since `whoseTurn` has changed with every round.
        awardIf(whoStarts == OPPONENT_SIDE, ACH_CARD_BATTLE_NO_STARTER);
        awardIf(score(OPPONENT_SIDE) == 1, ACH_CARD_BATTLE_3);
        awardIf(score(OPPONENT_SIDE) == 0, ACH_CARD_BATTLE_4);
        awardIf(!playerSeat.hand.hasHero(), ACH_CARD_BATTLE_NO_HERO);
    }
    // Stands outside the test for a win, so a lost match earns it too.
    awardIf(hasKilledPizza, ACH_CARD_BATTLE_PIZZA);
}

} // namespace zorvane
