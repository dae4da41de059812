/*
 * Checks how a character wears clothes, shows its members' traits, walks and bursts, and how its
 * bird animates. The fixture gives each test a character and a plain host for the shared state.
 * Clothes are read back from the frames of the clips that draw them, so the tests check what is
 * shown and not what was requested. Time passes only when a test advances the clips or calls
 * walkAnim itself.
 */
#include "actors/character.hpp"

#include "state/plain_host.hpp"

#include <gtest/gtest.h>

#include <set>

namespace zorvane {
namespace {

using namespace SharedInterface;

class CharacterTest : public testing::Test {
protected:
    CharacterTest() { init(application); }

    static void advance(int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            Clip::advanceAll();
        }
    }

    // Answers shirt, shoes, hat and bird in the order in which setCharacter takes them. Frames
    // count from 1 and products from 0, hence the subtraction: shirt 8 is frame 9 of the body.
    static std::vector<int> outfitOf(const Character& wearer) {
        return {wearer.body.currentFrame() - 1, wearer.frontFoot.currentFrame() - 1,
                wearer.hairInstance().child("hat").currentFrame() - 1, wearer.bird.currentFrame() - 1};
    }

    // Both members are built before the constructor's body calls init, and the character is
    // destroyed before its host.
    PlainHost application;
    Ref<Character> character = make<Character>();
};

TEST_F(CharacterTest, KeepsItsClothesThroughEveryPoseAndLendsThemToATeamMate) {
    const std::vector outfit{8, 3, 7, 2};
    character->setCharacter(Character::BRISCO, 8, 3, 7, 2, 2);
    character->setMood(Character::MOOD_SCARED);
    // Counts down so that the loop ends on BIRD_FRAME, the pose in which the bird is looked up
    // afterwards.
    for (int pose = character->totalFrames(); pose >= Character::BIRD_FRAME; --pose) {
        character->gotoAndStop(pose);
        EXPECT_EQ(outfitOf(*character), outfit) << "pose " << pose;
        // The field must still be the clip found by name: a pose that put a new body in its place
        // would leave the field pointing at one that is not shown.
        EXPECT_EQ(character->find("body"), &character->body);
        EXPECT_EQ(character->faceInstance().currentFrame(), Character::MOOD_SCARED);
        // Mask 2 is frame 2, without the shift by one of the other clothes.
        EXPECT_EQ(character->child("faceElements.facemask").currentFrame(), 2);
    }
    EXPECT_EQ(character->find("bird"), &character->bird);

    const auto mate = make<Character>();
    // The mate is another member on purpose: the clothes carry over, the mask does not.
    mate->copyClothes(Character::JORUND, *character);
    EXPECT_EQ(outfitOf(*mate), outfit);
    EXPECT_FALSE(mate->child("faceElements.facemask").visible);
}

TEST_F(CharacterTest, EveryProductHasAnIconAndFitsEveryMemberWithoutSwellingIt) {
    const auto icons = make<Clip>("actors/WardrobeIcon");
    for (const int category : {CHARACTERS, TSHIRTS, SHOES, HATS, BIRDS, MASKS}) {
        const auto& products = ShopManager::getInstance().categories[category].productVector;
        for (int index = 0; index < std::ssize(products); ++index) {
            SCOPED_TRACE(products[index].label);
            EXPECT_TRUE(icons->hasLabel(products[index].label));
            // Dresses the character in one product at a time. For CHARACTERS no slot matches, so
            // each member is measured in the first product of every slot.
            const auto worn = [&](int slot) { return slot == category ? index : 0; };
            for (int member = 0; member < Character::TOTAL_MEMBERS; ++member) {
                character->setCharacter(member, worn(TSHIRTS), worn(SHOES), worn(HATS), worn(BIRDS),
                                        worn(MASKS));
                // The games size their gaps by these.
                EXPECT_NEAR(character->height(), 200, 25);
                // The width may run from 160 to 200, the height above from 175 to 225.
                EXPECT_NEAR(character->width(), 180, 20);
            }
        }
    }
}

TEST_F(CharacterTest, ATraitShowsOnlyOnItsMemberWhileUnlockedAndSwitchedOn) {
    struct Trait {
        int member;
        // The two flags are references to the shared state, so setting them through a trait
        // switches the real option even though the table is const.
        bool& isUnlocked;
        bool& isOn;
        const char* path;
        int frame = 0; // for the traits that are a frame instead of a child
    };
    const Trait traits[] = {
        {Character::TORVIN, hasDrumSticks, isTorvinUsingDrumsticks, "backHand.drumstick"},
        {Character::TORVIN, hasGlasses, isTorvinWearingGlasses, "faceElements.glasses"},
        {Character::WENDAL, hasHairHighlight, isWendalsHairHightlighted, "hair.hairInstance.hairInstance", 2},
        {Character::WENDAL, hasShirtlessMode, isWendalNaked, "body", 37},
        {Character::BRISCO, hasLipRing, isBriscoUsingLipRing, "faceElements.faceInstance.lipRing"},
        {Character::BRISCO, hasBeard, isBriscoWithBeardOn, "face.beard"},
        {Character::JORUND, hasPizza, isJorundHoldingPizza, "frontHand.pizza"},
        {Character::JORUND, hasEyebrowPiercing, isJorundUsingPiercing, "hair.hairInstance.piercing"},
    };
    for (const Trait& trait : traits) {
        SCOPED_TRACE(trait.path);
        const auto shows = [&](int member, int hat, bool isUnlocked, bool isOn) {
            trait.isUnlocked = isUnlocked;
            trait.isOn = isOn;
            // The flags are set first, so that dressing the member takes them into account. The
            // part is looked up afterwards, and one that is absent counts as not shown.
            character->setCharacter(member, 0, 0, hat, 0);
            const Clip* part = character->find(trait.path);
            return part && (trait.frame ? part->currentFrame() == trait.frame : part->visible);
        };
        // Some traits sit inside the hair, which also carries the hat, so each is tried with two
        // hats.
        for (const int hat : {0, 7}) {
            EXPECT_TRUE(shows(trait.member, hat, true, true));
            EXPECT_FALSE(shows((trait.member + 1) % Character::TOTAL_MEMBERS, hat, true, true));
            EXPECT_FALSE(shows(trait.member, hat, true, false));
            // Comes last and so leaves the trait locked before the next one is tried.
            EXPECT_FALSE(shows(trait.member, hat, false, true));
        }
    }
}

TEST_F(CharacterTest, OpponentsAvoidThePlayersShirtButMayShareTheHat) {
    // With nothing acquired yet the first shirt is the only outcome, even though the player wears
    // it.
    character->randomizeClothes(Character::WENDAL);
    EXPECT_EQ(outfitOf(*character), (std::vector{0, 0, 0, 0}));

    ShopManager::getInstance().getProductForFree("Red Jacket");
    ShopManager::getInstance().getProductForFree("Elf Hat");
    std::set<std::vector<int>> outfits;
    // The set drops repeats, so 40 draws must yield exactly two outfits: shirt 9 each time, with
    // hat 0 or hat 6.
    for (int draw = 0; draw < 40; ++draw) {
        character->randomizeClothes(Character::WENDAL);
        outfits.insert(outfitOf(*character));
    }
    EXPECT_EQ(outfits, (std::set<std::vector<int>>{{9, 0, 0, 0}, {9, 0, 6, 0}}));
}

TEST_F(CharacterTest, WalksAStepEverySecondCallAndWraps) {
    character->gotoAndStop(Character::IDLE_FRAME);
    // The first call shows pose 2. Poses 3 to 6 then last two calls each, and the next one wraps
    // to 2.
    for (const int pose : {2, 3, 3, 4, 4, 5, 5, 6, 6, 2}) {
        character->walkAnim();
        EXPECT_EQ(character->currentFrame(), pose);
    }
}

TEST_F(CharacterTest, TheBurstCallsBackOrRestsAndIsUndone) {
    // The callback holds its own share of the counter, which therefore lives as long as the
    // callback does.
    const auto calls = std::make_shared<int>(0);
    const int length = character->boom.totalFrames();
    character->playDeathAnim([calls] { ++*calls; });
    // A change of pose during the burst must neither stop it nor bring the hair back.
    character->gotoAndStop(Character::JUMP_FRAME);
    advance(length);
    EXPECT_EQ(*calls, 1);
    EXPECT_FALSE(character->hair.visible);

    character->ressurect();
    EXPECT_TRUE(character->hair.visible && character->bird.visible);
    EXPECT_FALSE(character->boom.visible);

    // Without a callback the burst stays on its last frame, even after more than twice its length.
    // The count of 1 shows that the earlier callback is not called again.
    character->playDeathAnim();
    advance(length * 2 + 3);
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(character->boom.currentFrame(), length);
}

TEST_F(CharacterTest, EveryBirdLoopsOverItsStatesOwnFrames) {
    const std::tuple<Bird::State, int, int> loops[] = {{Bird::STATE_DIZZY, 17, 32},
                                                       {Bird::STATE_DEAD, 33, 48},
                                                       {Bird::STATE_SHOOT, 49, 54},
                                                       {Bird::STATE_FLYING, 1, 16},
                                                       {Bird::STATE_BOOSTING, 55, 66}};
    Bird& bird = character->bird;
    for (int skin = 1; skin <= bird.totalFrames(); ++skin) {
        bird.changeFrame(skin);
        for (const auto& [state, first, last] : loops) {
            std::set<int> seen;
            // 40 ticks cover the longest loop, 16 frames, more than twice. Setting the same state
            // again must not restart it, or the last frames would never be seen.
            for (int tick = 0; tick < 40; ++tick) {
                bird.setState(state); // as the games do, on every tick
                advance(1);
                seen.insert(bird.birdInstance().currentFrame());
            }
            EXPECT_EQ(*seen.begin(), first);
            // The highest frame seen may miss the loop's end by one: 31 to 33 pass for the dizzy
            // bird.
            EXPECT_NEAR(*seen.rbegin(), last, 1);
        }
    }
}

} // namespace
} // namespace zorvane
