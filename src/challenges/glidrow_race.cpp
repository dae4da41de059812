#include "challenges/glidrow_race.hpp"

#include "app/main.hpp"
#include "platform/random.hpp"
#include "toolkit/collider.hpp"
#include "toolkit/sound_names.hpp"

#include <cmath>

namespace zorvane {

namespace {

const ChallengeClass<GlidrowRaceChallenge> challengeClass(CHALLENGE_RACE);

constexpr int MATCH_TICKS = 3300;
constexpr double SCROLL_SPEED = 4; // points a tick, and for obstacles a step
constexpr double GRAVITY = 0.7;
constexpr double FLAP_SPEED = 14;
constexpr double FALL_FACTOR = 1.5;
constexpr double CREEP_SPEED = 2;
constexpr double MAX_TILT = 5; // degrees
constexpr double SPEED_PER_DEGREE = 5;
constexpr double OPAQUE_PIXELS_ONLY = 60;

// Below `limitTop`, which lies the player's height above the top bar. On every screen a racer at the ceiling
// is half above the top of the screen and half behind the score board, and the highest coins fly in up there.
constexpr double OBSTACLE_TOP = 120;
constexpr double CEILING = 200;
constexpr double HIGH_LINE = 370;
constexpr double START_TOP = 500;
// Above `limitBottom`.
constexpr double DEATH_LINE = 200;
constexpr double LOW_LINE = 250;
constexpr double OBSTACLE_BOTTOM = 400;

constexpr double WINGS_X = -200; // where racers enter from
constexpr double START_X = 100;
constexpr double FRONT_X = 500; // coins push nobody who aims this far
constexpr double RETURN_SPREAD = 250;
constexpr double ENTRY_SECONDS = 0.3;
constexpr int TAG_POINTING_UP = 2; // frame of "challenges/PlayerTag"
constexpr double TAG_GAP = 6;      // between the score board's foot and the tip of the tag

constexpr int COIN_COUNT = 5;
constexpr double SPAWN_X = 900;
constexpr double SPAWN_SPREAD = 300;
constexpr double EXIT_X = -100;
constexpr double PLAYER_PUSH = 10; // points a coin
constexpr double RIVAL_PUSH = 20;
constexpr double TRAILING_RIVAL_PUSH = 25;

constexpr int FAVOUR_STEPS = 120;
constexpr int FAVOUR_CYCLE_END = 480;

constexpr AwardGoals WIN_AWARDS{
    {10, ACH_GLIDROW_RACE_10},    {50, ACH_GLIDROW_RACE_50},    {100, ACH_GLIDROW_RACE_100},
    {25, ACH_WIN_25_GLIDROWRACE}, {70, ACH_WIN_70_GLIDROWRACE}, {90, ACH_WIN_90_GLIDROWRACE},
};
constexpr ByMember<int> MEMBER_AWARDS{ACH_GLIDROW_RACE_TORVIN, ACH_GLIDROW_RACE_WENDAL,
                                      ACH_GLIDROW_RACE_BRISCO, ACH_GLIDROW_RACE_JORUND};
// Each asks for ten more points than its name says.
constexpr AwardGoals POINT_AWARDS{
    {40, ACH_GLIDROW_RACE_30_COINS}, {70, ACH_GLIDROW_RACE_60_COINS}, {100, ACH_GLIDROW_RACE_90_COINS}};

std::array<const Clip*, 3> solidPartsOf(const Character& racer) {
    return {&racer.hair, &racer.face, &racer.bird};
}

double randomSpawnX() {
    return SPAWN_X + SPAWN_SPREAD * Random::next();
}

} // namespace

// ---- Set-up

GlidrowRaceChallenge::GlidrowRaceChallenge() : ChallengeSketch("challenges/GlidrowRace", MATCH_TICKS) {}

void GlidrowRaceChallenge::init() {
    ChallengeSketch::init();
    youLabel.gotoAndStop(TAG_POINTING_UP);
    const double top = limitTop + START_TOP;
    for (int slot = 0; slot < slotCount(); ++slot) {
        charVec[slot]->setMood(Character::MOOD_DETERMINED);
        enter(slot, top + slot * (limitBottom - top) / 5);
    }
    for (int index = 0; index < COIN_COUNT; ++index) {
        const Ref<Coin> coin = make<Coin>();
        addChildAt(coin, getChildIndex(enemy));
        coins.push_back(coin.get());
        spawnCoin(index);
    }
    spawnEnemy();
    prepareMasks();
}

void GlidrowRaceChallenge::prepareMasks() const {
    for (const Character* racer : charVec) {
        for (const Clip* part : solidPartsOf(*racer)) {
            Collider::prepare(*part);
        }
    }
    Collider::prepare(*coins.front());
    Collider::prepare(enemy);
}

void GlidrowRaceChallenge::start() {
    ChallengeSketch::start();
    addActionListener(ENTER_FRAME);
    addActionListener(MOUSE_DOWN);
}

// ---- The tick

// The obstacles take a step after each racer, so four in a tick.
void GlidrowRaceChallenge::onUpdate() {
    scenario.setSpeedAndTranslate(SCROLL_SPEED);
    for (int slot = 0; slot < slotCount(); ++slot) {
        if (!charVec[slot]->_right) {
            updateRacer(slot);
        }
        if (slot != PLAYER_SLOT && decidesToFlap(slot)) {
            charVec[slot]->velY = FLAP_SPEED;
        }
        if (++followCount == FAVOUR_CYCLE_END) {
            followCount = FAVOUR_STEPS;
        }
        updateObstacles();
    }
    markPlayer();
    timeUpdate();
}

void GlidrowRaceChallenge::onClickDown(const Event&) {
    player().velY = FLAP_SPEED;
    Main::playSound(SND_WHIP_IN);
}

void GlidrowRaceChallenge::updateRacer(int slot) {
    Character& racer = *charVec[slot];
    if (racer.x < racer.acc) {
        racer.x += CREEP_SPEED;
    }
    racer.velY -= GRAVITY;
    racer.y = racer.velY > 0 ? std::max(racer.y - racer.velY, limitTop + CEILING)
                             : racer.y - FALL_FACTOR * racer.velY;
    racer.rotation = std::clamp(racer.rotation - racer.velY / SPEED_PER_DEGREE, -MAX_TILT, MAX_TILT);

    if (racer.y > limitBottom - DEATH_LINE) {
        burst(slot);
        Main::playSound(SND_HIT_HARD);
        return;
    }
    for (Coin* coin : coins) {
        if (touches(racer, *coin)) {
            takeCoin(slot, *coin);
        }
    }
    if (enemy.isSolid && touches(racer, enemy)) {
        burst(slot);
        enemy.destroy(true, {this, &GlidrowRaceChallenge::spawnEnemy});
    }
}

bool GlidrowRaceChallenge::touches(const Character& racer, const DisplayObject& object) const {
    return std::ranges::any_of(solidPartsOf(racer), [&](const Clip* part) {
        return Collider::isPixelPerfectColliding(*part, object, *this, true, OPAQUE_PIXELS_ONLY);
    });
}

void GlidrowRaceChallenge::takeCoin(int slot, Coin& coin) {
    coin.destroy();
    Main::playSound(SND_TADA2);
    addScore(sideOf(slot), 1 + coinBonus(slot));

    Character& racer = *charVec[slot];
    if (racer.acc < FRONT_X) {
        racer.acc += slot == PLAYER_SLOT    ? PLAYER_PUSH
                     : racer.x < player().x ? TRAILING_RIVAL_PUSH
                                            : RIVAL_PUSH;
    }
}

// Half of the coins are lucky: never for a player in the lead, and all the more for those left behind.
int GlidrowRaceChallenge::coinBonus(int slot) const {
    if ((slot == PLAYER_SLOT && isPlayerAhead()) || !returnRandomBool()) {
        return 0;
    }
    const int gap = score(PLAYER_SIDE) - score(sideOf(slot));
    return !isPlayerAhead() ? 1 : gap > 20 ? 4 : gap > 10 ? 3 : 2;
}

// ---- The computer players

// One who is not behind the player may shadow the player's height and so take the coins first: the favoured
// one as a rule, and all the others instead while the player leads.
bool GlidrowRaceChallenge::decidesToFlap(int slot) const {
    const Character& racer = *charVec[slot];
    const auto noticesGround = [&] {
        return racer.y - racer.velY > limitBottom - LOW_LINE && Random::next() < 0.95;
    };
    const double whim = racer.y < limitTop + HIGH_LINE ? 0.02 : 0.03;
    bool flaps = noticesGround() ? returnRandomBool(0.1) : Random::next() < whim;

    const bool isFavoured = slot == (followCount + FAVOUR_STEPS / 2) / FAVOUR_STEPS;
    if (racer.x >= player().x && isFavoured != isPlayerAhead()) {
        flaps = racer.y > player().y;
    }
    return noticesGround() ? returnRandomBool(0.1) : flaps;
}

// ---- Coins and the monster

void GlidrowRaceChallenge::updateObstacles() {
    for (int index = 0; index < COIN_COUNT; ++index) {
        if (Coin& coin = *coins[index]; coin.visible && coin.x > EXIT_X) {
            coin.x -= SCROLL_SPEED;
        } else {
            spawnCoin(index);
        }
    }
    if (!enemy.isSolid) {
        return;
    }
    if (enemy.x > EXIT_X) {
        enemy.x -= SCROLL_SPEED;
    } else {
        spawnEnemy();
    }
}

double GlidrowRaceChallenge::obstacleRange() const {
    return std::abs(limitTop - (limitBottom - OBSTACLE_BOTTOM));
}

// Each coin keeps to a band of its own, a little lower than the one before.
void GlidrowRaceChallenge::spawnCoin(int index) {
    Coin& coin = *coins[index];
    coin.reset();
    coin.x = randomSpawnX();
    coin.y = limitTop + OBSTACLE_TOP + (3 * Random::next() + index / 3.0) * obstacleRange() / 5;
}

void GlidrowRaceChallenge::spawnEnemy() {
    enemy.reset();
    enemy.setFrameBasedOnSelectedEnemy(Enemy::FACE_LEFT);
    enemy.enemyInstance().play();
    enemy.x = randomSpawnX();
    enemy.y = limitTop + OBSTACLE_TOP + Random::next() * obstacleRange();
}

// ---- Bursting and coming back

void GlidrowRaceChallenge::burst(int slot) {
    Character& racer = *charVec[slot];
    hasDied = hasDied || slot == PLAYER_SLOT;
    racer._right = true;
    racer.velY = 0;
    racer.playDeathAnim({this, &GlidrowRaceChallenge::comeBack, slot});
}

void GlidrowRaceChallenge::comeBack(int slot) {
    enter(slot, limitTop + START_TOP + RETURN_SPREAD * Random::next());
}

void GlidrowRaceChallenge::enter(int slot, double height) {
    Character& racer = *charVec[slot];
    racer.ressurect();
    racer._right = true;
    racer.acc = START_X;
    racer.setPosition({WINGS_X, height});
    Tween::to(racer, ENTRY_SECONDS,
              {.x = START_X, .onComplete = {this, &GlidrowRaceChallenge::putInPlay, slot}});
}

void GlidrowRaceChallenge::putInPlay(int slot) {
    charVec[slot]->_right = false;
}

void GlidrowRaceChallenge::markPlayer() {
    youLabel.visible = !player()._right;
    // Under the racer's bird, or under the score board while the racer flies behind it, pointing up at it.
    const double underTheBoard = hudFoot() + TAG_GAP - youLabel.bounds().y;
    youLabel.setPosition({player().x, std::max(player().y, underTheBoard)});
}

// ---- The end

void GlidrowRaceChallenge::onGameOver() {
    ChallengeSketch::onGameOver();
    youLabel.visible = false;
    // The winner may have been on the way back in.
    for (Character* racer : charVec) {
        racer->x = std::max(racer->x, START_X);
    }
}

// Being level with somebody counts against the player.
int GlidrowRaceChallenge::finalPosition() const {
    int position = slotCount();
    for (const Character* racer : charVec) {
        position -= racer->x < player().x;
    }
    return position;
}

ResultLines GlidrowRaceChallenge::resultLines() const {
    const int position = finalPosition();
    return {winnerLine(60), scoreLine("Points", 0.5),
            ResultLine{"Final Position", position, (5 - position) * 10}};
}

void GlidrowRaceChallenge::checkAchievements() const {
    awardIf(finalPosition() == 1, ACH_GLIDROW_RACE_FIRST);
    grantReachedGoals(totalWins(), WIN_AWARDS);
    if (isPlayerAhead()) {
        award(MEMBER_AWARDS[memberIn(PLAYER_SLOT)]);
        awardIf(!hasDied, ACH_GLIDROW_RACE_NO_DIE_WIN);
    }
    grantReachedGoals(score(PLAYER_SIDE), POINT_AWARDS);
    awardIf(!hasDied, ACH_GLIDROW_RACE_NO_DIE);
}

} // namespace zorvane
