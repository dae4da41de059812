// The four boosts that act during a minigame.
#include "minigames/minigame_sketch.hpp"

#include "app/main.hpp"
#include "minigames/game_container.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/display_settings.hpp"
#include "toolkit/dyn_sound.hpp"

namespace zorvane {
namespace {

constexpr int EXTRA_LIVES = 1;
constexpr int BLINK_TICKS = 4;

constexpr int SMALL_TICKS = 600;
// Six steps of 0.05 take a scale of 1 down to 0.7.
constexpr int SHRINK_STEPS = 6;
constexpr double SHRINK_STEP = 0.05; // of scale, a tick

constexpr int SHIELD_HITS = 10;
constexpr int HITS_PER_POP = 3;
constexpr int SURVIVAL_TICKS = 5;

constexpr int TURBO_TICKS = 200;
constexpr double TURN_SECONDS = 0.2;

constexpr double WAITING_BUTTON_ALPHA = 0.7;
// By boost.
constexpr std::array STARTING_AMOUNTS{0, 0, 0, EXTRA_LIVES, SMALL_TICKS, SHIELD_HITS, TURBO_TICKS};

} // namespace

// The button stays dim and dead until enableBoostButton. Super Protection needs no press and is on
// from here. The amount table is indexed by the boost's value, and at() throws for one beyond its
// end.
void MinigameSketch::setBoost() {
    selectedBoost = static_cast<Boost>(SharedInterface::getSelectedItem(BOOSTS));
    GameContainer::setNewBoost(selectedBoost, STARTING_AMOUNTS.at(selectedBoost));
    GameContainer::btnBoost().alpha = WAITING_BUTTON_ALPHA;
    DisplaySettings::disableMouseInteraction(GameContainer::btnBoost());
    if (selectedBoost == SUPER_PROTECTION_BOOST) {
        setSuperProtectionCount();
    }
}

void MinigameSketch::enableBoostButton() {
    GameContainer::btnBoost().alpha = 1;
    DisplaySettings::enableMouseInteraction(GameContainer::btnBoost());
}

void MinigameSketch::playBoost() {
    // Hidden on use, so the boost can be started once a game. Any boost but the Smallifier is
    // taken for Turbo Mode here.
    GameContainer::btnBoost().visible = false;
    GameContainer::decreaseBoost();
    if (selectedBoost == SMALLIFIER_BOOST) {
        Main::playSound(SND_SIZE_CHANGE);
        Main::mainObject->getAward(ACH_TINY);
        setSmallifyCount();
    } else {
        setTurboModeCount();
    }
}

void MinigameSketch::boostUpdate() {
    switch (selectedBoost) {
    case EXTRA_LIFE_BOOST:
        return decreaseInvencibleCount();
    case SMALLIFIER_BOOST:
        return decreaseSmallifyCount();
    case SUPER_PROTECTION_BOOST:
        return updateShield();
    case TURBO_MODE_BOOST:
        return decreaseTurboCount();
    default:
        return;
    }
}

// True when the hit is paid for and the game goes on. The selected boost is checked first, so no
// other stock is touched.
bool MinigameSketch::absorbHit() {
    return (selectedBoost == EXTRA_LIFE_BOOST && spendExtraLife()) ||
           (selectedBoost == SUPER_PROTECTION_BOOST && decreaseSuperProtectionCount());
}

// ---- Extra Life

bool MinigameSketch::spendExtraLife() {
    // Comes before the check of the amount, because the hit that started the blinking has already
    // spent the life. Without it, staying in contact with the same obstacle would end the game on
    // the next tick.
    if (invencibleCount > 0) {
        return true;
    }
    // The number on the display is the stock of lives itself; no separate count is kept.
    if (GameContainer::getBoostAmount() == 0) {
        return false;
    }
    GameContainer::decreaseBoost();
    setInvencibleCount();
    return true;
}

void MinigameSketch::setInvencibleCount() {
    invencibleCount = invencibleTicks;
    character.visible = false;
    if (!DynSound::IsPlaying(SND_HIT_HARD)) {
        Main::playSound(SND_HIT_HARD);
    }
}

void MinigameSketch::decreaseInvencibleCount() {
    // Visibility flips whenever the count reaches a multiple of 4, and at 0 it is forced on. With
    // 12 ticks left it flips at 8 and 4, then stays visible.
    if (invencibleCount > 0 && --invencibleCount % BLINK_TICKS == 0) {
        character.visible = !character.visible || invencibleCount == 0;
    }
}

// ---- Smallifier

void MinigameSketch::setSmallifyCount() {
    // The press has already taken one off the display and each tick takes another, so the display
    // reaches 0 shortly before the effect ends.
    smallifyCount = SMALL_TICKS + 1;
    character.setMood(Character::MOOD_HAPPY);
}

void MinigameSketch::decreaseSmallifyCount() {
    // shrinkSteps remembers how far the character has shrunk. It shrinks over the first six ticks,
    // holds, and once the count is 0 grows back over six more; the last of those plays the sound
    // once.
    if (smallifyCount > 0) {
        if (shrinkSteps < SHRINK_STEPS) {
            resizeCharacter(-1);
        }
        --smallifyCount;
        GameContainer::updateBoostDisplay();
    } else if (shrinkSteps > 0) {
        resizeCharacter(1);
        if (shrinkSteps == 0) {
            Main::playSound(SND_SIZE_CHANGE);
        }
    }
}

// -1 shrinks and 1 grows. copysign keeps the facing: a scaleX of -1 shrinks to -0.95, where plain
// addition would enlarge it to -1.05.
void MinigameSketch::resizeCharacter(int steps) {
    shrinkSteps -= steps;
    character.scaleX += steps * std::copysign(SHRINK_STEP, character.scaleX);
    character.scaleY += steps * SHRINK_STEP;
}

// ---- Super Protection

void MinigameSketch::setSuperProtectionCount() {
    shieldCount = SHIELD_HITS;
    character.powerField.visible = true;
    character.powerField.gotoAndStop(Character::FIELD_NORMAL_FRAME);
}

// Costs one hit a call. Glidrow and the maze test for contact every tick, so three ticks inside a
// pipe cost three hits.
bool MinigameSketch::decreaseSuperProtectionCount() {
    if (shieldCount == 0) {
        return false;
    }
    --shieldCount;
    GameContainer::updateBoostDisplay();
    // Shown until updateShield puts the normal frame back at the next tick.
    character.powerField.gotoAndStop(Character::FIELD_HIT_FRAME);
    // Of the ten hits, those leaving 9, 6, 3 and 0 pop.
    if (shieldCount % HITS_PER_POP == 0) {
        Main::playSound(SND_CORK_POP);
    }
    if (shieldCount == 0) {
        character.powerField.visible = false;
        survivalCounter = SURVIVAL_TICKS;
    }
    return true;
}

void MinigameSketch::updateShield() {
    character.powerField.gotoAndStop(Character::FIELD_NORMAL_FRAME);
    // The award needs five more ticks alive after the shield is gone; a game over stops the
    // updates and with them this countdown.
    if (survivalCounter > 0 && --survivalCounter == 0) {
        Main::mainObject->getAward(ACH_PROTECTION_GONE);
    }
}

// ---- Turbo Mode

void MinigameSketch::setTurboModeCount() {
    turboCount = TURBO_TICKS + 1;
    onBoostStart();
}

void MinigameSketch::decreaseTurboCount() {
    if (turboCount > 0) {
        // The bird's state, which lets the character smash obstacles, follows at the next tick,
        // while isBoosting is set at the press by onBoostStart. Testing the state also keeps the
        // sound from restarting every tick.
        if (character.bird.state != Bird::STATE_BOOSTING) {
            character.bird.setState(Bird::STATE_BOOSTING);
            Main::playSound(SND_TURBO);
        }
        --turboCount;
        // Once the count is 0, isBoosting lets the branch below run a single time, since
        // onBoostEnd clears it.
        GameContainer::updateBoostDisplay();
    } else if (isBoosting) {
        character.bird.setState(Bird::STATE_FLYING);
        DynSound::stopSound(SND_TURBO);
        onBoostEnd();
    }
}

void MinigameSketch::onBoostStart() {
    isBoosting = true;
    character.setMood(Character::MOOD_SCARED);
    SharedInterface::incrementTotalUsedTurbo();
}

void MinigameSketch::onBoostEnd() {
    isBoosting = false;
    // Brings the angle within half a turn, so the character turns back the short way: 450 becomes
    // 90, and 270 becomes -90.
    character.rotation = std::remainder(character.rotation, 360); // flips add up
    Tween::to(character, TURN_SECONDS, {.rotation = 0});
}

void MinigameSketch::rotateForBoost() {
    isRotating = true;
    // Clockwise when the character faces right and the direction is not -1, or faces left and it
    // is -1; otherwise the other way. isRotating makes the maze ignore the finger meanwhile.
    const bool turnsClockwise = (character.scaleX > 0) == (scrollableScenario.direction != -1);
    Tween::to(
        character, TURN_SECONDS,
        {.rotation = by(turnsClockwise ? 90 : -90), .onComplete = {this, &MinigameSketch::resetRotation}});
}

} // namespace zorvane
