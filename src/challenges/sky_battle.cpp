/*
 * Runs a match in which riders fly without gravity, break monsters into bursts of coins and score
 * by picking the coins up. Each tick steps the space, then moves the clips to their bodies, lets
 * the computer players decide and applies the thrust; contacts reach the handlers registered in
 * createListeners. A rider or monster that is hit loses its body at once and gets another only at
 * the end of a chain of callbacks, so the tick has to allow for null bodies in between.
 */
#include "challenges/sky_battle.hpp"

#include "app/main.hpp"
#include "platform/random.hpp"
#include "runtime/stage.hpp"
#include "toolkit/chance.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {

namespace {

const ChallengeClass<SkyBattleChallenge> challengeClass(CHALLENGE_SKYBATTLE);

constexpr int MATCH_TICKS = 2800;
constexpr double WALL_THICKNESS = 100; // points
constexpr double WALL_HEIGHT = 2885;

constexpr Point THRUST{100, 100}; // each tick
constexpr int DECISION_TICKS = 15;
constexpr int DEATH_PENALTY = 2;
constexpr Rect RESPAWN_AREA{100, 100, 500, 500};
constexpr double FADE_IN_SECONDS = 0.3;

constexpr double ENEMY_IMPULSE = 1000;
constexpr double LEFT_ENTRY_X = -150;
constexpr double RIGHT_ENTRY_X = 854;
// Some 50 points beyond the entry, so that a monster just placed is not taken for one that has
// crossed.
constexpr double LEFT_EXIT_X = -200;
constexpr double RIGHT_EXIT_X = 900;
constexpr double ENEMY_HEADROOM = 520; // points below `limitTop`
constexpr double LOWEST_ENEMY_Y = 950;

constexpr Material GOLD{.elasticity = 1, .dynamicFriction = 2};
constexpr double COIN_IMPULSE = 1000;
constexpr double BURST_MARGIN = 30; // points from a wall
// An older coin still stays until it has come to rest.
constexpr int COIN_LIFE_TICKS = 300;
constexpr double RESTING_SPEED = 0.05; // points a second
constexpr double CATCH_UP_CHANCE = 0.35;

constexpr AwardGoals WIN_AWARDS{
    {10, ACH_SKYBATTLE_10},     {50, ACH_SKYBATTLE_50},     {5, ACH_WIN_5_SKYBATTLE},
    {15, ACH_WIN_15_SKYBATTLE}, {25, ACH_WIN_25_SKYBATTLE}, {40, ACH_WIN_40_SKYBATTLE},
    {70, ACH_WIN_70_SKYBATTLE},
};
constexpr ByMember<int> MEMBER_AWARDS{ACH_SKYBATTLE_TORVIN, ACH_SKYBATTLE_WENDAL, ACH_SKYBATTLE_BRISCO,
                                      ACH_SKYBATTLE_JORUND};
constexpr AwardGoals POINT_AWARDS{{40, ACH_SKYBATTLE_40_POINTS}, {80, ACH_SKYBATTLE_80_POINTS}};

} // namespace

// ---- Set-up

SkyBattleChallenge::SkyBattleChallenge()
    : PhysicsChallenge("challenges/SkyBattle", MATCH_TICKS, WEIGHTLESS), coins(*this, GOLD) {}

void SkyBattleChallenge::init() {
    PhysicsChallenge::init();
    faceEachOther();
    scenario.setMiniSkyMode();
    adjustHeightForBigScreens();

    createListeners();
    addSkyLimits(Stage::WIDTH);
    for (const double left : {-WALL_THICKNESS, Stage::WIDTH}) {
        addStaticBox({left, skyTop(), WALL_THICKNESS, WALL_HEIGHT}, Collision::WALL);
    }
    createCharacterShapes(BOUNCY_RIDER);
    for (Enemy* enemy : enemies) {
        createEnemy(*enemy);
    }
}

void SkyBattleChallenge::createListeners() {
    using namespace Collision;
    space.onBegin(CHARACTER, CHARACTER, {this, &SkyBattleChallenge::handleCharacterCharacterCollision});
    space.onBegin(COLLECTOR, CHARACTER, {this, &SkyBattleChallenge::handleCoinCharacterCollision});
    space.onBegin(ENEMY, CHARACTER, {this, &SkyBattleChallenge::handleEnemyCharacterCollision});
    // Monsters start outside the walls and leave through them, so a wall must not stop them; nor
    // do they push each other or the coins.
    for (const CollisionType type : {WALL, ENEMY, COLLECTOR}) {
        space.passThrough(ENEMY, type);
    }
}

void SkyBattleChallenge::start() {
    PhysicsChallenge::start();
    addActionListener(ENTER_FRAME);
}

// Sends the monster across from either side.
void SkyBattleChallenge::createEnemy(Enemy& enemy) {
    enemy.reset();
    enemy.setFrameBasedOnSelectedEnemy(Enemy::FACE_LEFT);
    enemy.enemyInstance().play();

    const FieldEnd from = returnRandomBool() ? RIGHT_END : LEFT_END;
    // From the right, `from` is 1: x is 854, scaleX is 1 and the impulse is -1000. From the left
    // it is -1, which mirrors the clip and turns the impulse to 1000.
    enemy.x = from == RIGHT_END ? RIGHT_ENTRY_X : LEFT_ENTRY_X;
    enemy.y = Chance::between(limitTop + ENEMY_HEADROOM, LOWEST_ENEMY_Y);
    enemy.scaleX = from;
    createEnemyShape(enemy);
    enemy.physicalBody->applyImpulse({-from * ENEMY_IMPULSE, 0});
}

// ---- The tick

void SkyBattleChallenge::onUpdate() {
    space.step();
    // With four slots the counter grows by 4 a tick, so a slot decides once in 15 ticks: counting
    // from tick 0, slot 3 at tick 3 (counter 15), slot 2 at tick 7 (30), slot 1 at tick 11 (45).
    // Slots without a body are counted too, which keeps this rhythm.
    for (int slot = 0; slot < slotCount(); ++slot, ++counter) {
        if (Character& rider = *charVec[slot]; rider.physicalBody) {
            updateCharacter(rider);
            if (slot != PLAYER_SLOT && counter % DECISION_TICKS == 0) {
                updateAI(slot);
            }
            fly(rider, THRUST);
        }
    }
    for (Enemy* enemy : enemies) {
        updateEnemy(*enemy);
    }
    updateCoins();
    timeUpdate();
}

// Each burst on the field puts one more computer player on the hunt; the rest flap about.
void SkyBattleChallenge::updateAI(int slot) {
    Character& rider = *charVec[slot];
    const int hunter = slot - 1;
    // Slots 1, 2 and 3 go for bodies 0, 6 and 12. The size test keeps these indices in range as
    // long as COINS_PER_BURST is at least 6.
    if (std::ssize(coins.bodies()) > hunter * LooseCoins::COINS_PER_BURST) {
        const Point coin = coins.bodies()[6 * hunter]->position();
        rider._left = rider.x > coin.x;
        rider._right = !rider._left;
        rider._up = rider.y > coin.y;
        rider._down = !rider._up;
    } else {
        for (bool* intent : {&rider._left, &rider._right, &rider._up, &rider._down}) {
            *intent = returnRandomBool();
        }
    }
}

void SkyBattleChallenge::updateEnemy(Enemy& enemy) {
    updateObject(enemy.physicalBody, enemy);
    if (enemy.x < LEFT_EXIT_X || enemy.x > RIGHT_EXIT_X) {
        space.remove(*enemy.physicalBody);
        createEnemy(enemy);
    }
}

void SkyBattleChallenge::updateCoins() {
    coins.update();
    // Goes through a copy, because removing a coin changes the list itself.
    for (const Ref<Body>& coin : std::vector(coins.bodies())) {
        if (LooseCoins::clipOf(*coin).lifeSpan > COIN_LIFE_TICKS &&
            std::abs(coin->velocity().x) < RESTING_SPEED && std::abs(coin->velocity().y) < RESTING_SPEED) {
            coins.remove(*coin);
        }
    }
}

// ---- Contacts

void SkyBattleChallenge::handleCharacterCharacterCollision(const Fixture& first, const Fixture& second) {
    characterOf(first).setMood(Character::MOOD_DETERMINED);
    characterOf(second).setMood(Character::MOOD_DETERMINED);
    Main::playSound(SND_HIT);
}

void SkyBattleChallenge::handleCoinCharacterCollision(const Fixture& coin, const Fixture& rider) {
    const int slot = rider.body.index;
    addScore(sideOf(slot), coins.collect(coin.body, slot, CATCH_UP_CHANCE));
}

void SkyBattleChallenge::handleEnemyCharacterCollision(const Fixture& enemy, const Fixture& rider) {
    killEnemy(*enemies.at(enemy.body.index));
    killCharacter(rider.body.index);
}

void SkyBattleChallenge::killEnemy(Enemy& enemy) {
    // The monster gives up its body here, so updateObject leaves the clip alone until createEnemy
    // makes another.
    space.remove(*std::exchange(enemy.physicalBody, nullptr));
    // A monster can be hit while most of it is still in a wall, where its coins would be out of reach.
    coins.burst({std::clamp(enemy.x, BURST_MARGIN, Stage::WIDTH - BURST_MARGIN), enemy.y}, COIN_IMPULSE);
    enemy.destroy(true, {this, &SkyBattleChallenge::createEnemy});
}

// Without a body the rider is skipped by onUpdate and can touch nothing, so it neither decides,
// flies nor scores until activateCharacter, after the fade-in.
void SkyBattleChallenge::killCharacter(int slot) {
    hasDied = hasDied || slot == PLAYER_SLOT;
    addScore(sideOf(slot), -DEATH_PENALTY);
    destroyCharacterShape(slot);
    charVec[slot]->playDeathAnim({this, &SkyBattleChallenge::tweenCharacterOn, slot});
}

void SkyBattleChallenge::tweenCharacterOn(int slot) {
    Character& rider = *charVec[slot];
    rider.ressurect();
    // A draw of 0.5 gives 100 + 500 * 0.5 = 350. The place is settled before activateCharacter,
    // which makes the body wherever the rider then is.
    rider.x = RESPAWN_AREA.x + RESPAWN_AREA.width * Random::next();
    rider.y = RESPAWN_AREA.y + RESPAWN_AREA.height * Random::next();
    rider.alpha = 0;
    Tween::to(rider, FADE_IN_SECONDS,
              {.alpha = 1, .onComplete = {this, &SkyBattleChallenge::activateCharacter, slot}});
}

// It has lost its bounce.
void SkyBattleChallenge::activateCharacter(int slot) {
    createCharacterShape(slot);
}

// ---- The end

ResultLines SkyBattleChallenge::resultLines() const {
    return {winnerLine(70), scoreLine("Points", 1), shareLine("Coins (%)")};
}

void SkyBattleChallenge::checkAchievements() const {
    grantReachedGoals(totalWins(), WIN_AWARDS);
    if (isPlayerAhead()) {
        award(MEMBER_AWARDS[memberIn(PLAYER_SLOT)]);
        awardIf(!hasDied, ACH_SKYBATTLE_NO_DIE_WIN);
    }
    // The side's score, with 2 points already taken off for each death. It counts after a lost
    // match too, as does a match without a death.
    grantReachedGoals(score(PLAYER_SIDE), POINT_AWARDS);
    awardIf(!hasDied, ACH_SKYBATTLE_NO_DIE);
}

} // namespace zorvane
