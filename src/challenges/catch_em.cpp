/*
 * Runs a match in which four characters jump from sinking pipes and score by touching pets that
 * drift across the field. Each tick steps the physics, carries out the jumps asked for earlier,
 * lets the computer players decide on their next ones, and then moves on the pets. Contacts with
 * the pipes decide who may jump, through _canJump. A pet goes round a cycle of waiting, crossing
 * and, if caught, fading, and resetPet closes it either way.
 */
#include "challenges/catch_em.hpp"

#include "app/main.hpp"
#include "toolkit/chance.hpp"
#include "toolkit/collider.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {

namespace {

const ChallengeClass<CatchEmChallenge> challengeClass(CHALLENGE_CATCHPETS);

constexpr int MATCH_TICKS = 1800;
constexpr double GRAVITY = 500; // points a second squared
constexpr double JUMP_IMPULSE = 5000;

constexpr int PIPE_COUNT = 5;
constexpr int PIPE_SPACING = 115; // points
constexpr int PIPE_OFFSET = 40;
constexpr int PIPE_TOP = 650;
constexpr int MIDDLE_PIPE = 2;
constexpr double SINK_PER_JUMP = 16; // points

// The length of this list is also the number of pets, and each needs a clip and a label with its
// index in the scene.
constexpr std::array FIRST_WAIT_TICKS{10, 50, 90, 130, 180}; // by pet
constexpr int WAIT_TICKS = 120;
constexpr double LEFT_EDGE = -100;
constexpr double RIGHT_EDGE = 868;
constexpr int MAX_START_IMBALANCE = 4;
constexpr double CROSSING_SECONDS = 5;
constexpr double SPIN = 2; // degrees a tick
constexpr double FULLY_OPAQUE = 1;
constexpr double VANISH_SECONDS = 0.05;
constexpr Point LABEL_OFFSET{40, -40};
constexpr double LABEL_RISE = 30; // points
constexpr double LABEL_SECONDS = 0.5;

// The computer players watch the pets up to these places.
constexpr double PARTNERS_HORIZON = 360;
constexpr double OPPONENTS_HORIZON = 260;
constexpr int RIVAL_SLOT = 2; // the opponent who cannot bear to be behind

constexpr AwardGoals WIN_AWARDS{{10, ACH_WIN_10_CATCH}, {50, ACH_WIN_50_CATCH}};
constexpr ByMember<int> PARTNER_AWARDS{ACH_WIN_CATCH_WITH_TORVIN, ACH_WIN_CATCH_WITH_WENDAL,
                                       ACH_WIN_CATCH_WITH_BRISCO, ACH_WIN_CATCH_WITH_JORUND};
constexpr AwardGoals POINT_AWARDS{{30, ACH_CATCH_50}, {45, ACH_CATCH_70}};

double edgeAt(FieldEnd end) {
    return end == LEFT_END ? LEFT_EDGE : RIGHT_EDGE;
}

} // namespace

// ---- Set-up

CatchEmChallenge::CatchEmChallenge() : PhysicsChallenge("challenges/CatchEm", MATCH_TICKS, GRAVITY) {}

void CatchEmChallenge::init() {
    PhysicsChallenge::init();
    setPoses(Character::IDLE_FRAME);
    faceEachOther();
    if (returnRandomBool()) {
        // The player and the partner trade places before createCharacterShapes runs, so the shapes
        // are made with everyone where they will stand.
        std::swap(player().x, charVec[PARTNER_SLOT]->x);
    }
    createPipes();
    createPets();
    createCharacterShapes();
    for (Character* character : charVec) {
        updateCharacter(*character);
    }
    space.onBegin(Collision::CHARACTER, Collision::FLOOR, {this, &CatchEmChallenge::land});
    space.onEnd(Collision::CHARACTER, Collision::FLOOR, {this, &CatchEmChallenge::takeOff});
}

void CatchEmChallenge::createPipes() {
    scenario.addPipe(PIPE_COUNT, PIPE_SPACING, PIPE_TOP, PIPE_TOP, PIPE_OFFSET);
    // Only the picture is hidden; the loop below gives this pipe a box like the others.
    scenario.pipes[MIDDLE_PIPE]->visible = false;
    for (const Ref<Pipe>& pipe : scenario.pipes) {
        const Rect box{pipe->x - pipe->width() / 2, PIPE_TOP, pipe->width(), GROUND_Y - PIPE_TOP};
        // takeOff reaches the picture through this link, to lower it along with the box.
        addStaticBox(box, Collision::FLOOR).graphic = pipe;
    }
}

void CatchEmChallenge::createPets() {
    for (int index = 0; index < std::ssize(FIRST_WAIT_TICKS); ++index) {
        const std::string number = std::to_string(index);
        pets.push_back({child("pet" + number), child("label" + number), FIRST_WAIT_TICKS[index]});
        resetPet(index);
    }
}

void CatchEmChallenge::resetPet(int index) {
    Pet& pet = pets[index];
    // A new pet comes here with its first wait still set and keeps it. One that has crossed or
    // been caught has a negative count and gets the usual 120 ticks.
    if (pet.waitTicks < 0) {
        pet.waitTicks = WAIT_TICKS;
    }
    // Once one end is 4 starts ahead, the next pet has to come from the other: at a balance of 4
    // it starts on the left, which makes 3. The balance thus stays between -4 and 4.
    const bool isLopsided = std::abs(startBalance) >= MAX_START_IMBALANCE;
    pet.from = (isLopsided ? startBalance > 0 : returnRandomBool()) ? LEFT_END : RIGHT_END;
    startBalance += pet.from;
    pet.clip.x = edgeAt(pet.from);
    // Also makes the pet catchable again, since updatePet tests for an alpha of exactly 1.
    pet.clip.alpha = 1;
    pet.clip.rotation = 0;
    pet.clip.gotoAndStop(1 + Chance::below(pet.clip.totalFrames()));
}

void CatchEmChallenge::start() {
    PhysicsChallenge::start();
    addActionListener(ENTER_FRAME);
    addActionListener(MOUSE_DOWN);
}

// ---- The tick

void CatchEmChallenge::onUpdate() {
    space.step();
    for (int slot = 0; slot < slotCount(); ++slot) {
        Character& character = *charVec[slot];
        updateCharacter(character);
        if (character._up && character._canJump) {
            // Clearing the velocity first gives each jump the same strength, whatever movement was
            // left over.
            character.physicalBody->setVelocity({});
            character.physicalBody->applyImpulse({0, -JUMP_IMPULSE});
        }
        // A wish is used up within one tick. A click thus counts once, and a computer player's
        // decision is carried out on the next tick, if it can still jump then.
        character._up = slot != PLAYER_SLOT && character._canJump && wantsToJump(slot);
    }
    timeUpdate();
    // The end is checked before each pet, so nothing more is caught once the match is over.
    for (int index = 0; index < std::ssize(pets) && !isOver(); ++index) {
        updatePet(index);
    }
}

void CatchEmChallenge::onClickDown(const Event&) {
    // A click in mid-air is dropped, not kept for the landing.
    player()._up = player()._canJump;
    hasJumped = true;
}

void CatchEmChallenge::land(const Fixture& character, const Fixture&) {
    characterOf(character)._canJump = true;
    characterOf(character).gotoAndStop(Character::IDLE_FRAME);
    Main::playSound(SND_HIT);
}

// Runs when the contact with a pipe ends. The body and its picture are lowered separately and by
// the same 16 points, or the character would land above or below the visible rim.
void CatchEmChallenge::takeOff(const Fixture& character, const Fixture& pipe) {
    characterOf(character)._canJump = false;
    characterOf(character).gotoAndStop(Character::JUMP_FRAME);
    Main::playSound(SND_CHANGE);
    pipe.body.setPosition(pipe.body.position() + Point{0, SINK_PER_JUMP});
    pipe.body.graphic->y += SINK_PER_JUMP;
}

void CatchEmChallenge::updatePet(int index) {
    Pet& pet = pets[index];
    if (pet.waitTicks >= 0) {
        // Compares before counting down: a wait of 10 lasts ten ticks, and on the eleventh the pet
        // sets out and the count becomes -1.
        if (pet.waitTicks-- == 0) {
            Tween::to(pet.clip, CROSSING_SECONDS,
                      {.x = edgeAt(-pet.from),
                       .ease = Ease::Linear,
                       .onComplete = {this, &CatchEmChallenge::resetPet, index}});
        }
        return;
    }
    // A pet from the left turns by 2 degrees a tick, one from the right by -2.
    pet.clip.rotation -= pet.from * SPIN;
    // Two faces can share a pet, but only in the tick before it begins to fade.
    for (int slot = 0; slot < slotCount() && pet.clip.alpha == 1; ++slot) {
        if (Collider::isPixelPerfectColliding(charVec[slot]->face, pet.clip, *this, true, FULLY_OPAQUE)) {
            catchPet(index, slot);
        }
    }
}

void CatchEmChallenge::catchPet(int index, int slot) {
    const Pet& pet = pets[index];
    const int worth = pet.clip.currentFrame();
    addScore(sideOf(slot), worth);
    // Counts pets, and only the player's own, while the score adds up their worth for the whole
    // side.
    caughtByPlayer += slot == PLAYER_SLOT;
    Main::playSound(SND_BEST);

    // Stops the crossing, whose end would otherwise call resetPet a second time. If two faces
    // catch the pet in one tick, this also drops the first fade, so there is still only one reset.
    Tween::killTweensOf(pet.clip);
    Tween::to(pet.clip, VANISH_SECONDS,
              {.alpha = 0, .onComplete = {this, &CatchEmChallenge::resetPet, index}});
    pet.label.setPosition(pet.clip.position() + LABEL_OFFSET);
    pet.label.alpha = 1;
    pet.label.gotoAndStop(worth);
    Tween::to(pet.label, LABEL_SECONDS, {.y = by(-LABEL_RISE), .alpha = 0, .ease = Ease::QuadIn});
}

// ---- The computer players

bool CatchEmChallenge::wantsToJump(int slot) const {
    // With pets worth 2 in view, the partner and the ordinary opponent may jump by chance, while
    // the rival jumps only if the player's side is ahead, and then without fail.
    const int worth = getPetCount(slot);
    switch (slot) {
    case PARTNER_SLOT:
        return worth > 0 && returnRandomBool(0.96);
    case RIVAL_SLOT:
        return (worth > 2 && returnRandomBool(0.98)) || (worth > 1 && isPlayerAhead());
    default:
        return worth > 1 && returnRandomBool(0.96);
    }
}

// What the pets that the slot watches are worth together.
int CatchEmChallenge::getPetCount(int slot) const {
    const double left = slot == PARTNER_SLOT ? 0 : OPPONENTS_HORIZON;
    const double right = slot == PARTNER_SLOT ? PARTNERS_HORIZON : RIGHT_EDGE;
    int worth = 0;
    for (const Pet& pet : pets) {
        // The strict bounds leave out pets that still wait, at -100 or 868. Between 260 and 360
        // both sides watch the same pets.
        if (pet.clip.x > left && pet.clip.x < right) {
            worth += pet.clip.currentFrame();
        }
    }
    return worth;
}

// ---- The end

ResultLines CatchEmChallenge::resultLines() const {
    return {winnerLine(20), scoreLine("Points", 1), countLine("You Caught", caughtByPlayer, 1)};
}

void CatchEmChallenge::checkAchievements() const {
    grantReachedGoals(totalWins(), WIN_AWARDS);
    if (isPlayerAhead()) {
        award(PARTNER_AWARDS[memberIn(PARTNER_SLOT)]);
        awardIf(!hasJumped, ACH_WIN_CATCH_NO_JUMP);
    }
    // These goals need no win. The points include the partner's catches; the count of 12 does not.
    grantReachedGoals(score(PLAYER_SIDE), POINT_AWARDS);
    awardIf(caughtByPlayer >= 12, ACH_CATCH_12);
}

} // namespace zorvane
