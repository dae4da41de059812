/*
 * Plays a jumping match in which a member's height decides how many coins it gathers. On a tick
 * updateMember moves the members in turn: in the air it takes coins and tests for enemies, on the
 * ground land turns the gathered points into score and brings the coins back. Computer players and
 * the player's press both jump through onJump, which refuses a member that is in the air or not
 * ready. The bar's alpha ties the cursor to the player's jump: resetCursor dims it, land lights
 * it, and the cursor moves while it is lit.
 */
#include "challenges/jump.hpp"

#include "app/main.hpp"
#include "platform/random.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/chance.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {

namespace {

const ChallengeClass<JumpChallenge> challengeClass(CHALLENGE_JUMP);

constexpr int MATCH_TICKS = 1200;
constexpr double GROUND_Y = 850;
constexpr double START_DROP = 300; // below a member's place in the layout
constexpr double GRAVITY = 1;
constexpr double MAX_FALL_SPEED = 20; // points a tick
constexpr int MIN_POWER = 20;
constexpr int MAX_POWER = 35;
constexpr double READY_ALPHA = 0.9;
constexpr double FADE_SECONDS = 0.3;
constexpr double RIVAL_VOLUME = 0.3;

constexpr Point LOWEST_COIN{-130, -350}; // from a member's starting place
constexpr double COIN_SPACING = 170;
constexpr double COIN_REACH = 270; // a member takes a coin from less than this far below its origin
constexpr double TAKEABLE_ALPHA = 0.3;
constexpr SoundName COIN_SOUNDS[] = {SND_TADA1, SND_TADA2, SND_TADA3};
constexpr int PERFECT_POINTS = 6;
constexpr double PIPE_HOP = 20;
constexpr Point LABEL_OFFSET{40, -150};
constexpr double LABEL_RISE = 50;

constexpr double ENEMY_LEFT_LIMIT = -1300;
constexpr double ENEMY_RIGHT_LIMIT = 2200;

constexpr int CURSOR_LEFT = 21;
constexpr int CURSOR_RIGHT = 352;
constexpr int CURSOR_MIDDLE = (CURSOR_LEFT + CURSOR_RIGHT) / 2;
constexpr double DIMMED_ALPHA = 0.3;
constexpr int PATIENCE_TICKS = 12;
constexpr double CURSOR_ACCELERATION = 0.005;

constexpr int MIN_REST_STEPS = 30; // of a computer player between jumps, four to a tick
constexpr int MAX_REST_STEPS = 150;
// Added to a computer player's share of the range of power.
constexpr ByMember<double> TALENT{.torvin = 0.05, .wendal = 0.1, .brisco = 0.15, .jorund = 0.15};

constexpr AwardGoals WIN_AWARDS{
    {5, ACH_WIN_5_JUMP},   {10, ACH_WIN_10_JUMP}, {25, ACH_WIN_25_JUMP},
    {40, ACH_WIN_40_JUMP}, {65, ACH_WIN_65_JUMP}, {90, ACH_WIN_90_JUMP},
};
constexpr ByMember<int> MEMBER_AWARDS{ACH_JUMP_TORVIN, ACH_JUMP_WENDAL, ACH_JUMP_BRISCO, ACH_JUMP_JORUND};
constexpr AwardGoals PERFECT_AWARDS{{6, ACH_MANY_JUMPS_COMPLETED}, {9, ACH_LOTS_JUMPS_COMPLETED}};
constexpr AwardGoals POINT_AWARDS{{45, ACH_MANY_POINTS_JUMP}, {60, ACH_LOTS_POINTS_JUMP}};

bool isReady(const Character& member) {
    // False while boom shows and until the member has faded in to 0.9 after comeBack; updateMember
    // and onJump both wait for it.
    return !member.boom.visible && member.alpha >= READY_ALPHA;
}

// From 0, the weakest, to 1.
int powerAt(double share) {
    return static_cast<int>(MIN_POWER + (MAX_POWER - MIN_POWER) * share);
}

} // namespace

// ---- Set-up

JumpChallenge::JumpChallenge() : ChallengeSketch("challenges/Jump", MATCH_TICKS) {}

void JumpChallenge::init() {
    ChallengeSketch::init();
    setPoses(Character::FALL_FRAME);
    for (int slot = 0; slot < slotCount(); ++slot) {
        charVec[slot]->y += START_DROP;
        stations[slot].pipe = &child("pipe" + std::to_string(slot));
        stations[slot].pipe->gotoAndStop(SharedInterface::getSelectedItem(OBSTACLES) + 1);
        stations[slot].label = &child("label" + std::to_string(slot));
    }
    resetCursor();
    adjustHeightForBigScreens();
    faceEachOther();
    // Before hangCoins, which measures from where the members stand after the swaps.
    shufflePlayer();
    for (int slot = 0; slot < slotCount(); ++slot) {
        hangCoins(slot);
    }
    initEnemy(Enemy::FACE_LEFT, {-444, 510}, 10);
    initEnemy(Enemy::FACE_RIGHT, {708, 350}, 7);
}

void JumpChallenge::initEnemy(int direction, Point position, int speed) {
    Enemy& enemy = add<Enemy>();
    enemy.setFrameBasedOnSelectedEnemy(direction);
    enemy.enemyInstance().play();
    enemy.setPosition(position);
    enemy.speedX = direction * speed;
    enemies.push_back(&enemy);
}

void JumpChallenge::shufflePlayer() {
    // The player swaps places with a random member, or with itself, once per slot. Facing and pipe
    // go along because they belong to the place; the labels don't, as showPoints positions them.
    for (int swaps = 0; swaps < slotCount(); ++swaps) {
        const int slot = Chance::upTo(slotCount() - 1);
        std::swap(player().x, charVec[slot]->x);
        std::swap(player().scaleX, charVec[slot]->scaleX);
        std::swap(stations[PLAYER_SLOT].pipe->x, stations[slot].pipe->x);
    }
    child("youLabel").x = player().x;
}

void JumpChallenge::hangCoins(int slot) {
    Point place = charVec[slot]->position() + LOWEST_COIN;
    for (Coin*& coin : stations[slot].coins) {
        coin = &add<Coin>();
        coin->setPosition(place);
        place.y -= COIN_SPACING;
    }
}

void JumpChallenge::start() {
    ChallengeSketch::start();
    addActionListener(ENTER_FRAME);
    addActionListener(MOUSE_DOWN);
}

// ---- The tick

// The computer players think after each member's move, so four times in a tick.
void JumpChallenge::onUpdate() {
    for (int slot = 0; slot < slotCount(); ++slot) {
        updateMember(slot);
        updateAI();
    }
    updateCursor();
    updateEnemies();
    timeUpdate();
}

void JumpChallenge::updateMember(int slot) {
    Character& member = *charVec[slot];
    if (!isReady(member)) {
        return;
    }
    // The pull comes before the move, so a power of 20 rises 19 + 18 + ... + 1 = 190 points and
    // one of 35 rises 595.
    member.velY = std::min(member.velY + GRAVITY, MAX_FALL_SPEED);
    member.y = std::min(member.y + member.velY, GROUND_Y);
    member.gotoAndStop(member.velY < 0 ? Character::JUMP_FRAME : Character::IDLE_FRAME);
    if (member.y == GROUND_Y) {
        land(slot);
    } else {
        checkCoins(slot);
        checkEnemies(slot);
    }
}

// On every tick on the ground.
void JumpChallenge::land(int slot) {
    for (Coin* coin : stations[slot].coins) {
        // A taken coin starts one fade, not a new one on each tick that the member stands here.
        if (coin->alpha < 1 && !Tween::isTweening(*coin)) {
            Tween::to(*coin, FADE_SECONDS, {.alpha = 1});
        }
    }
    if (slot == PLAYER_SLOT) {
        bar.alpha = 1;
    }
    // Emptied as it is read, because the next tick on the ground would otherwise score the same
    // jump again.
    const int points = static_cast<int>(std::exchange(charVec[slot]->velX, 0));
    if (points == 0) {
        return;
    }
    addScore(sideOf(slot), points);
    showPoints(slot, points);
    if (slot == PLAYER_SLOT) {
        Main::playSound(SND_BEST);
        perfectJumps += points == PERFECT_POINTS;
    }
}

void JumpChallenge::showPoints(int slot, int points) {
    Clip& label = *stations[slot].label;
    Tween::killTweensOf(label);
    label.gotoAndStop(points); // frame N reads "+N", so a perfect 6 shows its own starred frame
    label.setPosition(charVec[slot]->position() + LABEL_OFFSET);
    label.visible = true;
    label.alpha = 1;
    Tween::to(label, 0.8, {.y = by(-LABEL_RISE), .alpha = 0, .ease = Ease::QuadIn});
}

void JumpChallenge::checkCoins(int slot) {
    Character& member = *charVec[slot];
    const Station& station = stations[slot];
    for (int index = 0; index < std::ssize(station.coins); ++index) {
        Coin& coin = *station.coins[index];
        // The coins hang 350, 520 and 690 above the starting place, so they are taken at more than
        // 80, 250 and 420 above it. A coin that is still faint from fading in is passed by.
        if (member.y >= coin.y + COIN_REACH || coin.alpha <= TAKEABLE_ALPHA) {
            continue;
        }
        // Otherwise a fade from the last landing would bring the taken coin back. At alpha 0 it
        // can't be taken again until land restores it.
        Tween::killTweensOf(coin);
        coin.alpha = 0;
        // The coins are worth 1, 2 and 3 from the bottom, so all three make the 6 of a perfect
        // jump.
        member.velX += index + 1;
        if (&coin == station.coins.back()) {
            station.pipe->y -= PIPE_HOP;
            Tween::to(*station.pipe, 0.15, {.y = by(PIPE_HOP)});
        }
        if (slot == PLAYER_SLOT) {
            Main::playSound(COIN_SOUNDS[index]);
        }
    }
}

void JumpChallenge::checkEnemies(int slot) {
    Character& member = *charVec[slot];
    const auto hits = [&](const Enemy* enemy) {
        return member.face.hitTestObject(enemy->enemyInstance()) ||
               member.body.hitTestObject(enemy->enemyInstance());
    };
    if (std::ranges::any_of(enemies, hits)) {
        member.velY = member.velX = 0;
        member.playDeathAnim({this, &JumpChallenge::comeBack, slot});
        hasDied = hasDied || slot == PLAYER_SLOT;
        Main::playSound(SND_HIT_HARD);
    }
}

void JumpChallenge::comeBack(int slot) {
    Character& member = *charVec[slot];
    member.ressurect();
    member.gotoAndStop(Character::IDLE_FRAME);
    member.y = GROUND_Y;
    // Until alpha reaches 0.9 the member neither moves nor jumps. Its first update after that
    // counts as a landing, which brings back its coins and, for the player, the bar.
    member.alpha = 0;
    Tween::to(member, FADE_SECONDS, {.alpha = 1});
}

void JumpChallenge::updateAI() {
    for (int slot = PLAYER_SLOT + 1; slot < slotCount(); ++slot) {
        Character& member = *charVec[slot];
        if (member.y != GROUND_Y) {
            continue;
        }
        // The limit is drawn anew at each step, so a jump can come once the count is 31 and is
        // certain at 151. A member that is still fading in also stands at GROUND_Y: onJump refuses
        // it and its rest starts over.
        if (member._aicounter > Chance::between(MIN_REST_STEPS, MAX_REST_STEPS)) {
            member._aicounter = 0;
            onJump(slot, powerAt(0.8 * Random::next() + TALENT[memberIn(slot)]));
        } else {
            ++member._aicounter;
        }
    }
}

// Dawdling makes the cursor faster for the rest of the match.
void JumpChallenge::updateCursor() {
    if (bar.alpha >= READY_ALPHA) {
        // At speed 10 a cursor at 345 wants 355, is held at 352 and turns round. One that lands on
        // 352 exactly turns a tick later.
        const double wanted = cursor.x + cursorSpeed * cursorDirection;
        cursor.x = std::clamp<double>(wanted, CURSOR_LEFT, CURSOR_RIGHT);
        if (cursor.x != wanted) {
            cursorDirection = -cursorDirection;
        }
    }
    // Counts during a jump as well. With 40 ticks between two presses the last 28 add 0.005 each,
    // so the speed grows by 0.14.
    if (++waitingCount > PATIENCE_TICKS) {
        cursorSpeed += CURSOR_ACCELERATION;
    }
}

void JumpChallenge::updateEnemies() {
    for (Enemy* enemy : enemies) {
        enemy->x += enemy->speedX;
        if (enemy->x < ENEMY_LEFT_LIMIT) {
            enemy->x = ENEMY_RIGHT_LIMIT;
        } else if (enemy->x > ENEMY_RIGHT_LIMIT) {
            enemy->x = ENEMY_LEFT_LIMIT;
        }
    }
}

// ---- Jumping

void JumpChallenge::onClickDown(const Event&) {
    // The aim falls from 1 at x 186 to 0 at 352, and squaring it punishes a miss: at 269 it is
    // 0.5, the share 0.25 and the power 23. Power 35 takes a hit exactly on 186.
    const double aim = 1 - std::abs(cursor.x - CURSOR_MIDDLE) / (CURSOR_RIGHT - CURSOR_MIDDLE);
    // Even a press that onJump refuses starts the wait anew.
    waitingCount = 0;
    onJump(PLAYER_SLOT, powerAt(aim * aim));
}

void JumpChallenge::onJump(int slot, int power) {
    Character& member = *charVec[slot];
    if (!isReady(member) || member.y != GROUND_Y) {
        return;
    }
    member.velY = -power;
    Main::playSound(SND_CHANGE, slot == PLAYER_SLOT ? 1 : RIVAL_VOLUME);
    if (slot == PLAYER_SLOT) {
        resetCursor();
    }
}

// It stays where it is until the player lands.
void JumpChallenge::resetCursor() {
    bar.alpha = DIMMED_ALPHA;
    cursorDirection = 1;
}

// ---- The end

void JumpChallenge::onGameOver() {
    ChallengeSketch::onGameOver();
    for (const Station& station : stations) {
        station.label->visible = false; // it would stay half faded
    }
}

ResultLines JumpChallenge::resultLines() const {
    return {winnerLine(30), scoreLine("Points", 1), countLine("Perfect Jumps", perfectJumps, 2)};
}

void JumpChallenge::checkAchievements() const {
    grantReachedGoals(totalWins(), WIN_AWARDS);
    awardIf(isPlayerAhead(), MEMBER_AWARDS[memberIn(PLAYER_SLOT)]);
    // Perfect jumps, points and staying unhit count in a lost match too.
    grantReachedGoals(perfectJumps, PERFECT_AWARDS);
    grantReachedGoals(score(PLAYER_SIDE), POINT_AWARDS);
    awardIf(!hasDied, ACH_JUMP_NO_DIE);
}

} // namespace zorvane
