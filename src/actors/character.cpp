/*
 * Dresses and animates a band member, whose parts are clips in which a frame stands for a member,
 * an item or a mood. The ways of dressing all set the pose first and then go through setCharacter,
 * which picks the member's own parts, puts the items on and lets updateTraits settle the extras.
 * Items are counted from 0 and frames from 1, so indices gain 1 on the way in and lose it when
 * copied from another character. Death hides the parts behind a burst, and ressurect brings them
 * back.
 */
#include "actors/character.hpp"

#include "platform/random.hpp"
#include "state/shared_interface.hpp"

#include <algorithm>
#include <array>

namespace zorvane {
namespace {

using namespace SharedInterface;

const ClipClass<Character> clipClass("Character");

// The frame of the hair, the hands and the face, by member id.
constexpr std::array<int, Character::TOTAL_MEMBERS> PART_FRAMES{2, 3, 1, 4};

constexpr int PLAIN_HAIR_FRAME = 1;
constexpr int HIGHLIGHTED_HAIR_FRAME = 2;
constexpr double BEARD_ALPHA = 0.7;
// Calls of walkAnim for each frame of the walk.
constexpr int TICKS_PER_STEP = 2;

// An owned item for an opponent: never the player's own while there is another, hats excepted.
int getRandomFromArray(int categoryIndex) {
    const Category& category = ShopManager::getInstance().categories.at(categoryIndex);
    std::vector<int> candidates;
    for (int index = 0; index < std::ssize(category.productVector); ++index) {
        const Product& product = category.productVector[index];
        // The player's selected item is passed over, except among hats.
        if (product.hasAcquired && (!product.hasSelected || categoryIndex == HATS)) {
            candidates.push_back(index);
        }
    }
    // Happens when the player owns nothing but the selected item. No random number is drawn then,
    // so what is owned also affects the draws that follow.
    if (candidates.empty()) {
        return category.getSelectedIndex();
    }
    // With three candidates, a draw of 0.7 gives 2.1, which is cut to index 2. A draw has to stay
    // below 1, or at() throws.
    return candidates.at(static_cast<std::size_t>(Random::next() * static_cast<double>(candidates.size())));
}

} // namespace

Character::Character(const Symbol& symbol) : Clip(symbol) {
    face.child("beard").alpha = BEARD_ALPHA;
    setCharacterPatterns(TORVIN);
}

// The member is an index from 0 to 3 into PART_FRAMES, and another value throws. This also puts
// the character back to rest: no burst, no power field, no direction held, and free to move both
// ways.
void Character::setCharacterPatterns(int member) {
    memberId = member;
    for (Clip* part : {&hair, &frontHand, &backHand, &face, &faceElements}) {
        part->gotoAndStop(PART_FRAMES.at(member));
    }
    putBurstAway();
    powerField.gotoAndStop(FIELD_REST_FRAME);
    powerField.visible = false;

    _canLeft = _canRight = true;
    _left = _right = _up = _down = _special = false;
}

void Character::setCharacter(int member, int tee, int shoes, int hat, int birdIndex, int maskIndex) {
    setCharacterPatterns(member);
    // Only remembered here. The body's frame is chosen in updateNakedMode, as a shirtless member
    // shows no tee.
    currentTee = tee + 1;
    frontFoot.gotoAndStop(shoes + 1);
    backFoot.gotoAndStop(shoes + 1);
    hairInstance().gotoAndStop(hat + 1);
    hairInstance().child("hat").gotoAndStop(hat + 1);

    Clip& facemask = faceElements.child("facemask");
    // Masks are the exception to the added 1, because 0 means none: mask 3 is frame 3, and no mask
    // parks the hidden clip on frame 1.
    facemask.visible = maskIndex != 0;
    facemask.gotoAndStop(facemask.visible ? maskIndex : 1);

    updateTraits();
    // The bird is dressed only in the pose that has one, which is why callers set the pose before
    // they call this. In other poses the bird's index is ignored.
    if (currentFrame() == BIRD_FRAME) {
        bird.changeFrame(birdIndex + 1);
    }
}

void Character::setCharacterFromSelectedAssets(int pose) {
    gotoAndStop(pose);
    setCharacter(getSelectedItem(CHARACTERS), getSelectedItem(TSHIRTS), getSelectedItem(SHOES),
                 getSelectedItem(HATS), getSelectedItem(BIRDS), getSelectedItem(MASKS));
}

void Character::randomizeClothes(int member, int pose) {
    // Drawn one by one, because the order in which arguments are evaluated would change a replay.
    const int tee = getRandomFromArray(TSHIRTS);
    const int shoes = getRandomFromArray(SHOES);
    const int hat = getRandomFromArray(HATS);
    const int birdIndex = getRandomFromArray(BIRDS);
    gotoAndStop(pose);
    setCharacter(member, tee, shoes, hat, birdIndex);
}

// Reads the items back from the frames that the other character shows. The tee comes from
// currentTee, since the body may be on its shirtless frame. The mask is not copied.
void Character::copyClothes(int member, const Character& other, int pose) {
    gotoAndStop(pose);
    setCharacter(member, other.currentTee - 1, other.backFoot.currentFrame() - 1,
                 other.hairInstance().currentFrame() - 1, other.bird.currentFrame() - 1);
}

void Character::updateTraits() {
    // All four members share the body and the mouth, so another's dressing has to take these two off.
    updateNakedMode();
    updateLipRing();
    // The extras below belong to one member each, and appear only when they are both owned and
    // switched on.
    switch (memberId) {
    case TORVIN:
        updateDrumSticks();
        updateGlasses();
        break;
    case WENDAL:
        updateHighlightOnWendalsHair();
        break;
    case BRISCO:
        updateBeard();
        break;
    case JORUND:
        hairInstance().child("hairColor").gotoAndStop(jorrsHairColor);
        updatePizza();
        updateEyebrowPiercing();
        break;
    }
}

void Character::updateDrumSticks() {
    for (Clip* hand : {&frontHand, &backHand}) {
        hand->child("drumstick").visible = hasDrumSticks && isTorvinUsingDrumsticks;
    }
}

void Character::updateGlasses() {
    faceElements.child("glasses").visible = hasGlasses && isTorvinWearingGlasses;
}

void Character::updateHighlightOnWendalsHair() {
    const bool isHighlighted = hasHairHighlight && isWendalsHairHightlighted;
    hairInstance()
        .child("hairInstance")
        .gotoAndStop(isHighlighted ? HIGHLIGHTED_HAIR_FRAME : PLAIN_HAIR_FRAME);
}

void Character::updateNakedMode() {
    const bool isShirtless = memberId == WENDAL && hasShirtlessMode && isWendalNaked;
    // The shirtless body is the last frame of the clip, so tees added to it have to go before that
    // one. The max keeps the frame at 1 or more when no tee has been set.
    body.gotoAndStop(isShirtless ? body.totalFrames() : std::max(currentTee, 1));
}

void Character::updateLipRing() {
    // For members other than Brisco this comes out false, which takes off a ring left from an
    // earlier dressing.
    faceInstance().child("lipRing").visible = memberId == BRISCO && hasLipRing && isBriscoUsingLipRing;
}

void Character::updateBeard() {
    face.child("beard").visible = hasBeard && isBriscoWithBeardOn;
}

void Character::updatePizza() {
    frontHand.child("pizza").visible = hasPizza && isJorundHoldingPizza;
}

void Character::updateEyebrowPiercing() {
    hairInstance().child("piercing").visible = hasEyebrowPiercing && isJorundUsingPiercing;
}

void Character::setMood(Mood mood) {
    faceInstance().gotoAndStop(mood);
}

void Character::walkAnim() {
    if (++animCount % TICKS_PER_STEP == 0) {
        // Steps on at every second call, and goes back to the idle frame after the last frame of
        // the walk.
        gotoAndStop(currentFrame() >= LAST_WALK_FRAME ? IDLE_FRAME : currentFrame() + 1);
    }
}

void Character::playDeathAnim(Callback<> onBurstEnd) {
    // A callback that is passed in takes the place of the stop, so it then falls to the caller to
    // end the burst, for example through ressurect.
    boom.addFrameScript(boom.totalFrames(), onBurstEnd ? onBurstEnd : Callback<>{&boom, &Clip::stop});
    boom.gotoAndPlay(1);
    boom.visible = true;
    showParts(false);
    powerField.visible = false;
}

// Leaves the power field hidden, as it was before the character's parts came back.
void Character::ressurect() {
    putBurstAway();
    showParts(true);
}

// Hidden parts count in the character's size, and the burst is at its smallest on its first frame.
void Character::putBurstAway() {
    boom.gotoAndStop(1);
    boom.visible = false;
}

void Character::showParts(bool areShown) {
    for (Clip* part : {&hair, &face, &faceElements, &body, &frontHand, &backHand, &frontFoot, &backFoot}) {
        part->visible = areShown;
    }
    // Set apart from the loop because a Bird pointer among Clip pointers would leave the braced
    // list without a single type.
    bird.visible = areShown;
}

} // namespace zorvane
