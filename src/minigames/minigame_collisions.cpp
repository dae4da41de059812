// What a minigame's character can run into: pipes, monsters, coins and the hidden pets.
#include "minigames/minigame_sketch.hpp"

#include "actors/coin.hpp"
#include "app/main.hpp"
#include "state/shared_interface.hpp"

namespace zorvane {
namespace {

constexpr int KILLS_FOR_AWARD = 3;

constexpr double PET_START_X = 800;
constexpr double PET_END_X = -100;
constexpr double PET_SPEED = 7; // points a tick
constexpr double PET_SPIN = 5;  // degrees a tick
constexpr double PET_CATCH_SECONDS = 0.2;
constexpr double PET_SEAT = 50; // points behind the character

// isFound is a reference, so this constant table reads the current flag and not a copy from when
// it was built.
struct HiddenPet {
    const bool& isFound;
    void (*setFound)();
    AwardId award;
    std::string_view message;
};

// In the order of PetKind, whose values start at 1: the lookups use the kind less one, and addPet
// uses the kind itself as the frame. A new pet has to fit both.
const std::array<HiddenPet, 3> PETS{{
    {SharedInterface::hasOruvel, SharedInterface::setHasOruvel, ACH_ORUVEL, "You have found Oruvel!"},
    {SharedInterface::hasSkaddle, SharedInterface::setHasSkaddle, ACH_SKADDLE, "You have found Skaddle!"},
    {SharedInterface::hasFlimmet, SharedInterface::setHasFlimmet, ACH_FLIMMET, "You have found Flimmet!"},
}};

// Tests the hit boxes of hair, face and bird, not the whole outline; touching with one of them is
// enough.
bool isCharacterCollidingWith(const Character& rider, const DisplayObject& area) {
    return rider.hairInstance().child("hitBox").hitTestObject(area) ||
           rider.face.child("hitBox").hitTestObject(area) || rider.bird.hitBox.hitTestObject(area);
}

} // namespace

bool MinigameSketch::checkCollisionWithObject(Pipe& pipe) {
    const auto touchesHalf = [&](const Ref<Clip>& half) {
        return half && isCharacterCollidingWith(character, half->child("hitBox"));
    };
    // smashesThrough must come last. It destroys and scores as a side effect, so it may run only
    // on real contact. A smashed pipe counts as no hit. Either half may be missing, which
    // touchesHalf treats as untouched.
    return pipe.isSolid && (touchesHalf(pipe.singlePipe1) || touchesHalf(pipe.singlePipe2)) &&
           !smashesThrough(pipe);
}

bool MinigameSketch::checkCollisionWithObject(Enemy& enemy) {
    return hitsEnemy(character, enemy);
}

bool MinigameSketch::checkCollisionWithObject(const Coin& coin) const {
    return coin.isSolid && isCharacterCollidingWith(character, coin);
}

bool MinigameSketch::checkCollisionWithObjectSecondCharacter(Enemy& enemy) {
    // The copy counts only while it shows at the other edge; its position is not kept up to date
    // otherwise.
    return hasSecondCharacter && hitsEnemy(*secondCharacter, enemy);
}

bool MinigameSketch::hitsEnemy(const Character& rider, Enemy& enemy) {
    return enemy.isSolid && isCharacterCollidingWith(rider, enemy.hitBox()) && !smashesThrough(enemy);
}

bool MinigameSketch::checkCollisionWithAllPipes() {
    bool isHit = false;
    for (const Ref<Pipe>& pipe : scrollableScenario.pipes) {
        // The |= does not stop at the first hit, so every pipe is tested and turbo can smash
        // several in one tick.
        isHit |= checkCollisionWithObject(*pipe);
    }
    return isHit;
}

template <class Obstacle>
bool MinigameSketch::smashesThrough(Obstacle& obstacle) {
    // Looks at the main character's bird even when it was the copy that touched the obstacle.
    if (character.bird.state != Bird::STATE_BOOSTING) {
        return false;
    }
    // The two flags are independent: a game may score without destroying or destroy without
    // scoring. Either way the hit is forgiven.
    if (shouldDestroyObjectWhenBoosting) {
        destroyObject(obstacle);
    }
    if (incrementWhenKillObject) {
        incrementAndReportScore();
    }
    return true;
}

void MinigameSketch::destroyObject(Pipe& pipe) {
    pipe.destroy();
    Main::mainObject->getAward(ACH_PIPE_DESTROY);
}

void MinigameSketch::destroyObject(Enemy& enemy) {
    enemy.destroy();
    // Counts monsters smashed in turbo; those destroyed by takeHitFrom do not pass through here.
    if (++enemiesKilled >= KILLS_FOR_AWARD) {
        Main::mainObject->getAward(ACH_KILL_THREE);
    }
}

// Turns a hit into a spent boost or the end of the game. A fatal one skips absorbHit, so it uses
// up no life or shield.
void MinigameSketch::collisionHandler(bool isFatal) {
    if (!isAlive) {
        return; // a second hit on the same tick
    }
    if (!isBoosting) {
        character.setMood(Character::MOOD_WTF);
    }
    if (isFatal || !absorbHit()) {
        notifyGameOver();
    }
}

void MinigameSketch::takeHitFrom(Enemy& enemy) {
    collisionHandler();
    // An absorbed hit leaves the monster in place; it is destroyed only when the hit ended the
    // game.
    if (!isAlive) {
        enemy.destroy(false);
    }
}

void MinigameSketch::waitForPet(PetKind kind, int ticks, double petY) {
    // Counts calls and compares for equality, so with 200 ticks the pet comes at the 200th call
    // and not again later.
    if (++petCounter == ticks && !PETS[kind - 1].isFound) {
        addPet(kind);
        pet->setPosition({PET_START_X, petY});
    }
}

void MinigameSketch::addPet(PetKind kind) {
    petKind = kind;
    pet = &add<Clip>("actors/Pet");
    pet->name = "pet";
    pet->gotoAndStop(kind);
}

void MinigameSketch::updatePet() {
    if (!pet) {
        return;
    }
    pet->x -= PET_SPEED;
    pet->rotation += PET_SPIN;
    // From 800 at 7 points a tick the pet is past -100 after 129 ticks. Emptying the member makes
    // later ticks return at the top.
    if (pet->x < PET_END_X) {
        std::exchange(pet, {})->removeFromParent();
    }
}

bool MinigameSketch::hasCollidedWithPet() const {
    return pet && character.hitTestObject(*pet);
}

void MinigameSketch::checkCollisionWithPet() {
    const HiddenPet& hidden = PETS[petKind - 1];
    if (hidden.isFound || !hasCollidedWithPet()) {
        return;
    }
    Tween::to(*pet, PET_CATCH_SECONDS, {.x = character.x - PET_SEAT, .y = character.y, .alpha = 0});
    Main::playSound(SND_FANFARRER);
    Main::mainObject->getAward(hidden.award);
    // Marks the pet as found, which makes the check above return early from then on, so one catch
    // is rewarded once.
    hidden.setFound();
    Main::mainObject->showPetFeedback(petKind, hidden.message);
}

} // namespace zorvane
