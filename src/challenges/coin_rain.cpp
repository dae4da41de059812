/*
 * Runs a match on ten lanes whose x positions are those of the scenario's pipes, so init adds the
 * pipes before it places anything in a lane. A tick scrolls to the player, drops the coins and
 * scores catches, lets the computer riders decide, plays the player's queued step and then moves
 * the monster. Taps and computer decisions both go through tweenCharacter, which keeps a rider's
 * lane number in currentState. A monster's hit starts a burst, whose end calls checkAllCharacters
 * to bring riders back.
 */
#include "challenges/coin_rain.hpp"

#include "app/main.hpp"
#include "platform/random.hpp"
#include "toolkit/chance.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {

namespace {

const ChallengeClass<CoinRainChallenge> challengeClass(CHALLENGE_COIN_RAIN);

constexpr int MATCH_TICKS = 1000;
constexpr int LANE_SPACING = 190; // points
constexpr int PIPE_Y = 700;
constexpr int RIDER_Y = 600;
constexpr int STARTING_LANES[] = {0, 1, 8, 9};
constexpr double MIN_CAMERA_X = -1273;
constexpr double MAX_CAMERA_X = -50;
constexpr double FALL_SPEED = 10; // points a tick
constexpr double SOFT_VOLUME = 0.5;

constexpr int COIN_COUNT = 14;
constexpr Point COIN_REST{-130, -50}; // from a rider in its lane
constexpr double FIRST_COIN_SPACING = 50;
constexpr double COIN_RETURN_SPREAD = 2500; // points above the screen
constexpr int DIAMOND_BONUS = 2;
constexpr int MAX_CATCH_UP_BONUS = 3;

constexpr double GLIDE_SECONDS = 0.2;
constexpr double READY_ALPHA = 0.95;
constexpr double COMEBACK_SCALE = 1.3;
constexpr double ENEMY_START_ABOVE_TOP = 50;

constexpr int MAX_DECISION_TICKS = 30;
constexpr int CHASER_SLOT = 2;
constexpr int WAVERER_SLOT = 3;

constexpr AwardGoals WIN_AWARDS{
    {5, ACH_COIN_RAIN_WIN_5},   {10, ACH_COIN_RAIN_WIN_10}, {15, ACH_COIN_RAIN_WIN_15},
    {20, ACH_COIN_RAIN_WIN_20}, {30, ACH_COIN_RAIN_WIN_30},
};
constexpr ByMember<int> MEMBER_AWARDS{ACH_COIN_RAIN_TORVIN, ACH_COIN_RAIN_WENDAL, ACH_COIN_RAIN_BRISCO,
                                      ACH_COIN_RAIN_JORUND};
constexpr AwardGoals POINT_AWARDS{{30, ACH_COIN_RAIN_30}, {45, ACH_COIN_RAIN_45}};

// A bursting rider meets nothing, so it neither catches coins nor bursts again until
// checkAllCharacters restores it.
bool meets(const Character& rider, const DisplayObject& object) {
    return !rider.boom.visible && (rider.face.hitTestObject(object) || rider.bird.hitTestObject(object));
}

} // namespace

// ---- Set-up

CoinRainChallenge::CoinRainChallenge() : ChallengeSketch("challenges/CoinRain", MATCH_TICKS) {}

void CoinRainChallenge::init() {
    ChallengeSketch::init();
    // With 100 extra points of height the top is at y -100, the pipes move from 700 to 650 and the
    // riders from 600 to 550.
    initialY = -Screen::getAdditionalHeight();
    tutorial.y += initialY / 2;
    const int pipeY = static_cast<int>(PIPE_Y + initialY / 2);
    scenario.addPipe(LAST_LANE + 1, LANE_SPACING, pipeY, pipeY);
    for (int slot = 0; slot < slotCount(); ++slot) {
        initCharacter(slot, STARTING_LANES[slot]);
    }
    followPlayer();
    randomizeEnemy();
    initCoins();
    addChild(&overlay);
}

void CoinRainChallenge::initCharacter(int slot, int lane) {
    charVec[slot]->currentState = lane;
    charVec[slot]->setPosition({laneX(lane), RIDER_Y + initialY / 2});
}

void CoinRainChallenge::initCoins() {
    // The loop runs once past COIN_COUNT: i = 14 adds the diamond, 700 points above the top.
    // resetCoin gets false so that the staggered heights are kept, which lets in a coin every 5
    // ticks at first.
    for (int i = 0; i <= COIN_COUNT; ++i) {
        Coin& coin = i < COIN_COUNT ? add<Coin>() : add<Coin>(Symbol::load("challenges/Diamond"));
        coin.y = initialY - FIRST_COIN_SPACING * i;
        resetCoin(coin, false);
        coins.push_back(&coin);
    }
}

void CoinRainChallenge::start() {
    ChallengeSketch::start();
    tutorial.visible = true;
    addActionListener(ENTER_FRAME);
    addActionListener(MOUSE_DOWN);
}

// ---- The tick

void CoinRainChallenge::onUpdate() {
    followPlayer();
    for (Coin* coin : coins) {
        updateCoin(*coin);
    }
    for (int slot = PLAYER_SLOT + 1; slot < slotCount(); ++slot) {
        updateAI(slot);
    }
    // A step asked for during a glide starts once the glide is over. The exchange clears the
    // request first, so it is played once.
    if (nextTween != NO_STEP && !Tween::isTweening(player())) {
        tweenCharacter(PLAYER_SLOT, std::exchange(nextTween, NO_STEP));
    }
    updateEnemy();
    timeUpdate();
}

void CoinRainChallenge::followPlayer() {
    follow(player(), MIN_CAMERA_X, MAX_CAMERA_X);
    overlay.x = -x;
}

void CoinRainChallenge::updateCoin(Coin& coin) {
    // The coin stops 50 points above the player's y and waits there until somebody catches it.
    coin.y = std::min(coin.y + FALL_SPEED, player().y + COIN_REST.y);

    // Read once, before the score changes, so riders who meet this coin in the same tick are
    // judged by the same standing.
    const int winner = getWinner();
    const bool playerLeads = winner == PLAYER_SIDE;
    int bonus = 0; // carries over from one catcher to the next
    bool isCaught = false;
    for (int slot = 0; slot < slotCount(); ++slot) {
        if (!meets(*charVec[slot], coin)) {
            continue;
        }
        if (slot == PLAYER_SLOT) {
            Main::playSound(SND_BEST, SOFT_VOLUME);
        } else if (playerLeads) {
            bonus = Chance::upTo(MAX_CATCH_UP_BONUS);
        }
        // Example: while the player's side is not leading, the player catches the diamond for 1 +
        // 2 = 3. A computer rider who meets it in the same tick keeps that 2 and, if its draw
        // succeeds, scores 1 + 4 = 5. With the player leading, the fresh draw above replaces what
        // was carried over.
        if (&coin == coins.back() && (slot == PLAYER_SLOT || playerLeads || returnRandomBool(0.65))) {
            bonus += DIAMOND_BONUS;
        }
        charVec[slot]->setMood(sideOf(slot) == winner ? Character::MOOD_HAPPY : Character::MOOD_WTF);
        addScore(sideOf(slot), 1 + bonus);
        isCaught = true;
    }
    if (isCaught) {
        resetCoin(coin);
    }
}

// Gives the coin a new lane and, unless moveUp is false, a random height up to 2500 points above
// the top, which is up to 250 ticks of falling before it reaches the screen.
void CoinRainChallenge::resetCoin(Coin& coin, bool moveUp) {
    if (moveUp) {
        coin.y = initialY - COIN_RETURN_SPREAD * Random::next();
    }
    coin.metaIndex = randCoin.shuffleInt();
    coin.x = laneX(coin.metaIndex) + COIN_REST.x;
}

// One chases the first coin. The others sweep from end to end, one of them wavering near the left end.
void CoinRainChallenge::updateAI(int slot) {
    Character& rider = *charVec[slot];
    if (rider._aicounter <= 0 && !Tween::isTweening(rider)) {
        rider._aicounter = Chance::below(MAX_DECISION_TICKS);
        const int lane = rider.currentState;
        if (slot == CHASER_SLOT) {
            // With the coin in its own lane the chaser steps right and comes back at a later
            // decision. In lane 9 that step is refused, so it stays put.
            rider._left = lane > coins.front()->metaIndex;
        } else if (lane == 0 || lane == LAST_LANE ||
                   (slot == WAVERER_SLOT && lane <= 2 && returnRandomBool(0.2))) {
            rider._left = !rider._left;
        }
        tweenCharacter(slot, rider._left ? STEP_LEFT : STEP_RIGHT);
    }
    --rider._aicounter;
}

// ---- Stepping

void CoinRainChallenge::onClickDown(const Event& event) {
    tutorial.visible = false;
    tweenCharacter(PLAYER_SLOT, event.position.x > Stage::WIDTH / 2 ? STEP_RIGHT : STEP_LEFT);
}

// Riders change lanes through here. One that is bursting, or still below 0.95 alpha after coming
// back, ignores the request. During a glide the player's latest request is kept for onUpdate,
// while a computer rider's is dropped.
void CoinRainChallenge::tweenCharacter(int slot, Step step) {
    Character& rider = *charVec[slot];
    if (rider.boom.visible || rider.alpha < READY_ALPHA) {
        return;
    }
    if (Tween::isTweening(rider)) {
        if (slot == PLAYER_SLOT) {
            nextTween = step;
        }
        return;
    }
    rider.scaleX = step;
    rider.setMood(isLeading(slot) ? Character::MOOD_HAPPY : Character::MOOD_DETERMINED);
    // At an end lane the rider still turns and changes mood but does not move. currentState takes
    // the target lane as the glide begins, not when it ends.
    if (const int lane = rider.currentState + step; lane >= 0 && lane <= LAST_LANE) {
        rider.currentState = lane;
        Tween::to(rider, GLIDE_SECONDS, {.x = laneX(lane)});
        if (slot == PLAYER_SLOT) {
            Main::playSound(SND_WHIP_IN, SOFT_VOLUME);
        }
    }
}

// ---- The monster

void CoinRainChallenge::randomizeEnemy() {
    // Drawn from the same generator as the coins, so the monster's lane differs from the last one
    // given to a coin.
    enemy.counter = randCoin.shuffleInt();
    enemy.setPosition({laneX(enemy.counter), Main::mainObject->getTopBarHomeY() - ENEMY_START_ABOVE_TOP});
    enemy.reset();
    enemy.setFrameBasedOnSelectedEnemy(Enemy::FACE_LEFT);
    enemy.rotation = -90; // head first
    enemy.enemyInstance().play();
}

void CoinRainChallenge::updateEnemy() {
    if (!enemy.isSolid) {
        return;
    }
    enemy.y += FALL_SPEED;
    if (enemy.hitTestObject(*scenario.pipes[enemy.counter])) {
        const bool isNear = std::abs(enemy.x - player().x) < Stage::WIDTH / 2;
        enemy.destroy(isNear, {this, &CoinRainChallenge::randomizeEnemy});
    }
    for (Character* rider : charVec) {
        if (meets(*rider, enemy.enemyInstance())) {
            enemy.destroy(true, {this, &CoinRainChallenge::randomizeEnemy});
            rider->playDeathAnim({this, &CoinRainChallenge::checkAllCharacters});
        }
    }
}

// The end of any burst brings everybody back, at the cost of a point each.
void CoinRainChallenge::checkAllCharacters() {
    // Riders whose own burst began later come back here as well. currentState already holds the
    // target lane, so one hit while gliding from lane 3 to lane 4 returns on 4.
    for (int slot = 0; slot < slotCount(); ++slot) {
        Character& rider = *charVec[slot];
        if (rider.boom.visible) {
            rider.ressurect();
            rider.x = laneX(rider.currentState);
            rider.alpha = 0;
            rider.setScale(COMEBACK_SCALE);
            addScore(sideOf(slot), -1);
            Tween::to(rider, 0.4, {.alpha = 1});
            Tween::to(rider, 0.3, {.scale = 1, .ease = Ease::BounceOut});
        }
    }
}

// ---- The end

void CoinRainChallenge::onGameOver() {
    tutorial.visible = false;
    ChallengeSketch::onGameOver();
}

ResultLines CoinRainChallenge::resultLines() const {
    return {winnerLine(50), scoreLine("Points", 0.5), shareLine("Coins Collected (%)")};
}

// The point awards do not depend on winning the match, unlike the member award.
void CoinRainChallenge::checkAchievements() const {
    grantReachedGoals(totalWins(), WIN_AWARDS);
    awardIf(isPlayerAhead(), MEMBER_AWARDS[memberIn(PLAYER_SLOT)]);
    grantReachedGoals(score(PLAYER_SIDE), POINT_AWARDS);
}

} // namespace zorvane
