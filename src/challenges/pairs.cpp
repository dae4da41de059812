/*
 * Plays the game as a chain of callbacks: turning a card starts a bounce, whose end counts the
 * card as at rest, and after the second a short wait leads to the answer. A pair scores and lets
 * the same side pick again, while a miss turns both cards back and passes the turn. The player's
 * presses and the computer's hand meet in the same turning step, where the opponent's memory also
 * gets to see the card. The list of picks and the count of resting cards belong to one pick and
 * are reset together.
 */
#include "challenges/pairs.hpp"

#include "app/main.hpp"
#include "toolkit/feedback.hpp"
#include "toolkit/random_generator.hpp"
#include "toolkit/sequence_max.hpp"

namespace zorvane {

namespace {

const ChallengeClass<PairsChallenge> challengeClass(CHALLENGE_PAIRS);

constexpr int TOTAL_PAIRS = PairsChallenge::TOTAL_CARDS / 2;
constexpr int LOOK_TICKS = 12;
constexpr double FINGER_DROP = 36; // points below the middle of a card, so as not to cover its picture
constexpr ByMember<double> SHARPNESS{.torvin = 0.32, .wendal = 0.17, .brisco = 0.25, .jorund = 0.12};

constexpr AwardGoals WIN_AWARDS{{10, ACH_WIN_10_PAIRS},
                                {50, ACH_WIN_50_PAIRS},
                                {25, ACH_WIN_25_PAIRS},
                                {70, ACH_WIN_70_PAIRS},
                                {90, ACH_WIN_90_PAIRS}};
constexpr ByMember<int> OPPONENT_AWARDS{ACH_WIN_PAIRS_TORVIN, ACH_WIN_PAIRS_WENDAL, ACH_WIN_PAIRS_BRISCO,
                                        ACH_WIN_PAIRS_JORUND};

void bounce(DisplayObject& object, double strength, double seconds, Callback<> then = {}) {
    Feedback::playFeedback(object, Feedback::PRESS, false, strength, seconds, std::move(then));
}

} // namespace

// ---- Set-up

PairsChallenge::PairsChallenge()
    : BoardChallenge("challenges/Pairs", "cards"), opponent(SHARPNESS[memberIn(OPPONENT_SLOT)]) {}

void PairsChallenge::init() {
    BoardChallenge::init();
    for (int index = 0; index < TOTAL_CARDS; ++index) {
        // Gives neighbours the same face before the shuffle: cards 0 and 1 get face 1, cards 12
        // and 13 face 7.
        answers[index] = index / 2 + 1;
        // A press on something inside the card then reports the card itself, which is what the
        // click handler compares with.
        card(index).mouseChildren = false;
    }
    RandomGenerator::randomizeVector(answers);
}

// ---- Turning cards

std::vector<int> PairsChallenge::faceDownCards() const {
    std::vector<int> found;
    for (int index = 0; index < TOTAL_CARDS; ++index) {
        // Cards already taken do not show up here, because they are hidden with their face still
        // turned up.
        if (card(index).currentFrame() == BACK_FRAME) {
            found.push_back(index);
        }
    }
    return found;
}

void PairsChallenge::onClickDown(const Event& event) {
    for (const int index : faceDownCards()) {
        // The limit of two ignores further presses while the pair is bouncing or being looked at.
        if (isPlayersTurn() && picks.size() < 2 && event.target == &card(index)) {
            turnCard(index);
        }
    }
}

void PairsChallenge::turnCard(int index) {
    picks.push_back(index);
    Main::playSound(SND_SIZE_CHANGE);
    card(index).gotoAndStop(BACK_FRAME + answers[index]);
    // The opponent has to see the card before the bounce ends, since this may change the second
    // target that is read then.
    opponent.see(index, answers[index], !isPlayersTurn());
    bounce(card(index), 0.3, 0.2, {this, &PairsChallenge::onCardTurned});
}

void PairsChallenge::onCardTurned() {
    // Counts finished bounces rather than turned cards, as the player may turn the second card
    // while the first still moves.
    if (++cardCount == 2) {
        wait(LOOK_TICKS, {this, &PairsChallenge::checkAnswer});
    } else if (!isPlayersTurn()) {
        // The second target is read only now, so that a twin remembered on seeing the first card
        // replaces the one drawn at random.
        wait(LOOK_TICKS, {this, &PairsChallenge::reachFor, opponent.target2});
    }
}

// ---- The computer's hand

void PairsChallenge::initAI() {
    // The targets have to be drawn before the tween is built, because the first one is handed over
    // as an argument there.
    opponent.setAITargetCards(faceDownCards());
    board.addChild(&hand);
    Tween::to(hand, 0.2, {.alpha = 1, .onComplete = {this, &PairsChallenge::reachFor, opponent.target1}});
}

void PairsChallenge::reachFor(int index) {
    Tween::to(hand, 0.3,
              {.x = card(index).x,
               .y = card(index).y + FINGER_DROP,
               .onComplete = {this, &PairsChallenge::pressWithHand, index}});
}

void PairsChallenge::pressWithHand(int index) {
    // An empty list means that this is the first press. The test has to come before the card is
    // turned, which adds to the list; after the second press the hand goes away.
    if (picks.empty()) {
        bounce(hand, 0.3, 0.5);
    } else {
        bounce(hand, 0.3, 0.3, {this, &PairsChallenge::hideHand});
    }
    turnCard(index);
}

void PairsChallenge::hideHand() {
    Tween::to(hand, 0.2, {.alpha = 0});
}

// ---- The answer

void PairsChallenge::checkAnswer() {
    if (answers[picks.front()] == answers[picks.back()]) {
        scorePoint();
        const auto take = make<SequenceMax>();
        for (const int index : picks) {
            take->pushAction(card(index), 0.2, {}, {.y = by(-30), .alpha = 0});
        }
        take->onFinishCall = {this, &PairsChallenge::onPairTaken};
        take->play();
    } else {
        Main::playSound(SND_CHANGE);
        for (const int index : picks) {
            card(index).gotoAndStop(BACK_FRAME);
        }
        bounce(card(picks.front()), 0.5, 0.5);
        // Only one of the two bounces carries the callback, or the turn would pass twice.
        bounce(card(picks.back()), 0.5, 0.5, {this, &PairsChallenge::setTurn});
    }
}

void PairsChallenge::onPairTaken() {
    for (const int index : picks) {
        card(index).visible = false;
    }
    ++combo;
    setMoods();
    // The game ends at a total score of 7, the number of pairs.
    if (totalScore() == TOTAL_PAIRS) {
        onGameOver();
    } else {
        beginPick();
    }
}

void PairsChallenge::setMoods() {
    characterOf(whoseTurn).setMood(combo >= 2 ? Character::MOOD_WTF : Character::MOOD_DETERMINED);
    // The other side looks scared only when it is behind after this pair; otherwise its mood stays
    // as it was.
    if (const int other = otherSide(whoseTurn); score(whoseTurn) > score(other)) {
        characterOf(other).setMood(Character::MOOD_SCARED);
    }
}

void PairsChallenge::setTurn() {
    passTurn();
    bounce(turnIndicator, 0.2, 0.5);
    // The turn has already passed, so this adds 1 when the player is next and 0 when the computer
    // is.
    turns += isPlayersTurn();
    combo = 0;
    beginPick();
}

void PairsChallenge::beginPick() {
    // The list must be empty before the hand sets out, since the hand tells its first press from
    // its second by it.
    picks.clear();
    cardCount = 0;
    if (!isPlayersTurn()) {
        initAI();
    }
}

// ---- The end

ResultLines PairsChallenge::resultLines() const {
    return {winnerLine(40), scoreLine("Points", 5), differenceLine(10)};
}

void PairsChallenge::checkAchievements() const {
    grantReachedGoals(totalWins(), WIN_AWARDS);
    if (isPlayerAhead()) {
        award(OPPONENT_AWARDS[memberIn(OPPONENT_SLOT)]);
        awardIf(lead() == TOTAL_PAIRS, ACH_WIN_PAIRS_7_0);
        awardIf(turns <= 3, ACH_WIN_PAIRS_3_TURNS);
    }
}

} // namespace zorvane
