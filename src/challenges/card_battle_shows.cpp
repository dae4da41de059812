// The animations of the card battle. Each ends by calling the next stage of the match.
#include "challenges/card_battle.hpp"

#include "app/main.hpp"
#include "runtime/stage.hpp"
#include "toolkit/random_generator.hpp"
#include "toolkit/sequence_max.hpp"

namespace zorvane {

namespace {

constexpr double MIDDLE_X = Stage::WIDTH / 2;
constexpr double INFO_ENTRY_X = 1200;
constexpr double INFO_EXIT_X = -768;
constexpr double INFO_SECONDS = 1.2;
constexpr double INFO_BELOW_FIELD = 200; // points, like all that follow
constexpr double FIELD_SLIDE = 500;
constexpr double CIRCLE_SPREAD = 72;
constexpr double STRIKING_DISTANCE = 50;
constexpr double RECOIL = 300;
constexpr double SHIELD_RISE = 300;
constexpr double SHUFFLE_SLIDE = 400;

} // namespace

// ---- The deal

void CardBattleChallenge::showDeal(int playerDeck, int enemyDeck) {
    // The decks are numbered 1 to 3, so taking both picks from their sum of 6 leaves the third:
    // picks 1 and 3 give 2. This holds only while the two picks differ.
    const int spareDeck = 1 + 2 + 3 - playerDeck - enemyDeck;
    for (int index = 0; index < CardHand::SIZE; ++index) {
        Tween::to(deckCard(spareDeck, index), 0.2, {.alpha = 0});
    }

    const auto show = make<SequenceMax>();
    const auto pushRow = [&](int side, int deck) {
        for (int index = 0; index < CardHand::SIZE; ++index) {
            const BattleCard& place = *seatOf(side).cards[index];
            show->pushAction(deckCard(deck, index), 0.15, {},
                             {.x = place.x, .y = place.y, .scale = place.scaleX, .rotation = 0},
                             {SND_SMOOTH_WHIP},
                             {this, &CardBattleChallenge::showDealtCard, side, deck, index});
            show->breakStep();
        }
    };
    // No step break follows, so the box leaves while the player's first card flies.
    show->pushAction(infoBox, 0.1, {}, {.x = INFO_EXIT_X});
    pushRow(PLAYER_SIDE, playerDeck);
    show->pushAction(hand, 0.4, {}, {.x = deckCard(enemyDeck, 0).x, .y = deckCard(enemyDeck, 0).y});
    show->breakStep();
    show->pushAction(hand, 0.1, {.scale = 0.7}, {.scale = 1}, {SND_SELECT});
    show->breakStep();
    pushRow(OPPONENT_SIDE, enemyDeck);
    show->onFinishCall = {this, &CardBattleChallenge::onNextRound};
    show->play();
}

// The card that flew from the deck gives way to the one in the row.
void CardBattleChallenge::showDealtCard(int side, int deck, int index) {
    deckCard(deck, index).visible = false;
    BattleCard& card = *seatOf(side).cards[index];
    card.visible = true;
    if (side == PLAYER_SIDE) {
        // Only the player's cards get their data here; the opponent's are merely made visible.
        card.setCard(playerSeat.hand.cards[index]);
    } else {
        hand.visible = false;
    }
}

// ---- Picking

void CardBattleChallenge::showFields() {
    shadow.visible = false;
    infoBox.y = playerSeat.field.y + INFO_BELOW_FIELD;
    const auto show = make<SequenceMax>();
    for (const Seat* seat : {&playerSeat, &enemySeat}) {
        seat->field.visible = true;
        // The left field starts 500 points further left and the right one 500 further right. With
        // no step break between them they slide home together.
        show->pushAction(seat->field, 0.2, {.x = by(seat->outwards * FIELD_SLIDE)}, {.x = ORIGINAL_VALUE});
    }
    show->onFinishCall = {this, &CardBattleChallenge::askForCard, ATTACKER};
    show->play();
    Main::playSound(SND_WHIP_IN);
}

void CardBattleChallenge::showInfoBox(std::string_view text) {
    // An earlier message may still have its delayed exit pending, which would carry the new text
    // away too soon. Both tweens below count from this call, so the box moves in for 0.2 seconds,
    // rests for 1 and is gone after 1.4.
    Tween::killTweensOf(infoBox);
    infoBox.text("label").setText(text);
    SequenceMax::pushActionAndPlay(infoBox, 0.2, {.x = INFO_ENTRY_X}, {.x = MIDDLE_X}, {SND_WHIP_IN});
    Tween::to(infoBox, 0.2, {.x = INFO_EXIT_X, .delay = INFO_SECONDS});
}

// Dims everything but the row to pick from and what bears on the pick.
void CardBattleChallenge::addFocusToCards(Role role) {
    shadow.visible = true;
    // The order of these calls is the stacking order: what is added after the shadow lies above it
    // and stays bright, and the hand comes last so that it passes over the cards.
    addChild(&shadow);
    addChild(&infoBox);
    addChild(&seatIn(role).field);
    if (sideIn(role) == PLAYER_SIDE) {
        addChild(&child("bottomHud"));
    }
    if (role == DEFENDER) {
        addChild(&seatIn(ATTACKER).fighterCard());
    }
    for (BattleCard* card : seatIn(role).cards) {
        addChild(card);
    }
    addChild(&hand);
}

// The hand fades in where it last stood, glides to the target and shrinks to press. The callback
// runs within the sequence, some 0.7 seconds in, and the release and fade-out go on after it. The
// target's position is read at the call, so a card that moves later is not followed.
void CardBattleChallenge::handPressOn(const BattleCard& target, Callback<> then) {
    hand.visible = true;
    const auto show = make<SequenceMax>();
    show->pushAction(hand, 0.1, {.scale = 1, .alpha = 0}, {.alpha = 1});
    show->breakStep();
    show->pushAction(hand, 0.5, {}, {.x = target.x, .y = target.y});
    show->breakStep();
    show->pushAction(hand, 0.1, {}, {.scale = 0.8});
    show->breakStep();
    show->pushAction(hand, 0.02, {}, {}, {}, std::move(then)); // a short hold, which a pause holds too
    show->breakStep();
    show->pushAction(hand, 0.1, {}, {.scale = 1});
    show->breakStep();
    show->pushAction(hand, 0.1, {}, {.alpha = 0});
    show->play();
}

// ---- A battle

void CardBattleChallenge::battleUp() {
    BattleCard& attackingCard = seatIn(ATTACKER).fighterCard();
    seatIn(DEFENDER).fighterCard().setScale(0.9);
    // The circles show the two numbers that CardData::strike compares, so they have to be filled
    // before the strike wears the defence down.
    seatIn(ATTACKER).circle.text("label").setText(seatIn(ATTACKER).fighter().attack);
    seatIn(DEFENDER).circle.text("label").setText(seatIn(DEFENDER).fighter().defense);
    shadow.visible = false;
    versusIndicator.visible = true;
    versusIndicator.y = attackingCard.y;
    addChild(&attackingCard);
    addChild(&versusIndicator);

    const auto show = make<SequenceMax>();
    show->pushAction(versusIndicator, 0.2, {.scale = 5, .alpha = 0},
                     {.scale = 1, .alpha = 1, .ease = Ease::BackOut}, {SND_BURST});
    show->breakStep();
    for (const Seat* seat : {&playerSeat, &enemySeat}) {
        // The icon copies the frame of its field, which must therefore show the side's role
        // already.
        seat->circle.child("icon").gotoAndStop(seat->field.currentFrame());
        show->pushAction(seat->circle, 0.2, {.x = 0, .alpha = 0},
                         {.x = seat->outwards * CIRCLE_SPREAD, .alpha = 1}, {SND_SMOOTH_WHIP});
        show->breakStep();
    }
    // Not gaps between steps, which would run on through a pause.
    const auto pushRest = [&](double seconds) {
        show->pushAction(versusIndicator, seconds, {}, {});
        show->breakStep();
    };
    pushRest(0.5);
    show->pushAction(attackingCard, 0.5, {}, {.scale = 1.6, .ease = Ease::SineOut}, {SND_GROW});
    show->breakStep();
    pushRest(0.4);
    // The steps add up to 2 seconds before the attack is reported: 0.2 for the indicator, 0.4 for
    // the circles, 0.5 of rest, 0.5 of growth and 0.4 of rest.
    show->onFinishCall = {this, &CardBattleChallenge::onCardAttacked};
    show->play();
}

// Reads isDead on both fighters, so the strike has to be settled before this call. Each movement
// is a sequence of its own, and they all start at once; only the delays put them in order.
void CardBattleChallenge::showClash() {
    Seat& attacker = seatIn(ATTACKER);
    Seat& defender = seatIn(DEFENDER);
    BattleCard& attackingCard = attacker.fighterCard();
    BattleCard& defendingCard = defender.fighterCard();
    const auto move = [](Clip& clip, double seconds, const TweenVars& goal, SoundName sound = {}) {
        SequenceMax::pushActionAndPlay(clip, seconds, {}, goal, {sound});
    };
    const auto coverDefenderWith = [&](Clip& clip) -> Clip& {
        addChild(&clip);
        clip.visible = true;
        // The shield icon ends its show at alpha 0, so it would stay unseen the next time without
        // this.
        clip.alpha = 1;
        clip.setPosition(defendingCard.position());
        return clip;
    };

    addChild(&attackingCard);
    coverDefenderWith(child("explosion")).gotoAndPlay(1);
    // The attacker stops 50 points short of the defender on its own side, and shrinks back from
    // the 1.6 of battleUp. Its next movement waits 0.11 seconds, just past the 0.1 of this one, so
    // that the two don't pull at x together.
    move(attackingCard, 0.1,
         {.x = defendingCard.x + attacker.outwards * STRIKING_DISTANCE, .scale = 1, .ease = Ease::BounceOut},
         SND_BURST);
    if (attacker.fighter().isDead) {
        move(
            attackingCard, 0.6,
            {.x = attacker.field.x + attacker.outwards * RECOIL, .rotation = 359, .alpha = 0, .delay = 0.11});
    } else {
        move(attackingCard, 0.2, {.x = attacker.field.x, .delay = 0.11});
    }
    if (defender.fighter().isDead) {
        // Half the width either way from the middle is the edge of the stage: 0 for a defender on
        // the left, the full width for one on the right.
        move(defendingCard, 0.6,
             {.x = MIDDLE_X + defender.outwards * MIDDLE_X, .rotation = 1000, .alpha = 0, .delay = 0.06},
             SND_HIT_HARD);
    } else {
        move(defendingCard, 0.2, {.scale = 1, .delay = 0.06}, SND_DUMP);
        move(coverDefenderWith(child("icon")), 0.5, {.y = by(-SHIELD_RISE), .alpha = 0});
    }
}

// ---- Between battles

void CardBattleChallenge::shuffleCards() {
    Main::playSound(SND_SELECT);
    for (const Seat* seat : {&playerSeat, &enemySeat}) {
        for (BattleCard* card : seat->cards) {
            Tween::to(*card, 0.2, {.y = by(seat == &playerSeat ? SHUFFLE_SLIDE : -SHUFFLE_SLIDE)});
            Tween::to(*card, 0.2, {.y = card->iniY, .delay = 0.25});
        }
    }
    // The cards are out after 0.2 seconds and turn back at 0.25, so 0.225 falls in the gap where
    // their places can change unnoticed. They are home at 0.45, well before the next round at 0.8.
    // Change these times only together.
    Tween::delayedCall(0.225, {this, &CardBattleChallenge::onCardsDidHide});
    Tween::delayedCall(0.8, {this, &CardBattleChallenge::onNextRound});
}

void CardBattleChallenge::onCardsDidHide() {
    Main::playSound(SND_SELECT);
    for (const Seat* seat : {&playerSeat, &enemySeat}) {
        // Only the x positions are dealt out anew. The array keeps its order, so an index still
        // means the same card in the hand, and iniX has to follow the new place.
        RandomGenerator::randomizeObjects(seat->cards, {Property::X});
        for (BattleCard* card : seat->cards) {
            card->iniX = card->x;
        }
    }
}

} // namespace zorvane
