#include "actors/coin.hpp"
#include "challenges/challenge_test.hpp"
#include "challenges/physics_challenge.hpp"

namespace zorvane {
namespace {

// Runs for the nearest coin, or else to the middle.
class Scrambler : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    void play() override {
        const Point player = challenge.player().position();
        std::optional<Point> toNearest;
        for (const Coin* coin : visibleOfType<Coin>(challenge)) {
            const Point toCoin = coin->position() + Coin::CENTER - player;
            if (!toNearest || std::abs(toCoin.x) < std::abs(toNearest->x)) {
                toNearest = toCoin;
            }
        }
        const Point toGoal = toNearest.value_or(Point{768 - player.x, 0});
        game.setKey(Key::Left, toGoal.x < -20);
        game.setKey(Key::Right, toGoal.x > 20);
        game.setKey(Key::Jump, toGoal.y < -150);
    }

    void check() override {
        for (const Ref<Body>& body : static_cast<PhysicsChallenge&>(challenge).space.bodies()) {
            const Point place = body->position();
            const bool isScenery = place == Point{};
            EXPECT_TRUE(isScenery || (Rect{40, -2000, 1456, 2950}.contains(place)))
                << "a body of mass " << body->mass() << " is at " << place.x << ", " << place.y;
        }
    }
};

INSTANTIATE_TEST_SUITE_P(MonsterBuster, EveryChallenge,
                         contestant<Scrambler>(CHALLENGE_MONSTERBUSTER, {.isSteered = true}));

using MonsterBusterTest = ChallengeTest;

TEST_F(MonsterBusterTest, AwardsAskForMoreThanATie) {
    boot();
    const auto finishWith = [&](std::initializer_list<int> scores, bool touchesJump) {
        begin(CHALLENGE_MONSTERBUSTER);
        if (touchesJump) {
            game->tap("jumpBtn");
        }
        game->wait(2099);
        clearCoins();
        setScores(scores);
        game->wait();
    };
    finishWith({100, 50, 30, 20}, true);
    EXPECT_TRUE((ChallengeContainer::challengeGoalsData[2] == ResultLine{"Coins (%)", 50, 50}));
    finishWith({4, 4, 9, 9}, false);
    for (const int id : {ACH_50_PERCENT_FUN_BATTLE, ACH_SECRET_6, ACH_WIN_FUN_BATTLE_NO_JUMP}) {
        EXPECT_FALSE(hasAward(id)) << id;
    }
    finishWith({101, 50, 30, 20}, false);
    finishWith({3, 4, 9, 9}, false);
    for (const int id : {ACH_50_PERCENT_FUN_BATTLE, ACH_SECRET_6, ACH_WIN_FUN_BATTLE_NO_JUMP}) {
        EXPECT_TRUE(hasAward(id)) << id;
    }
}

// On the squattest screen, where the board and the time bar come lowest over the field: the coins that a
// burst throws, and members thrown from head to head, stay mostly below them.
TEST_F(MonsterBusterTest, CoinsAndMembersStayBelowTheBoardAndTheTimeBar) {
    boot({.game = {.screenWidth = 768, .screenHeight = 1014}});
    int coinsUnder = 0;
    int membersUnder = 0;
    for (int seed = 1; seed <= 3; ++seed) {
        Random::seed(seed);
        ChallengeSketch& challenge = begin(CHALLENGE_MONSTERBUSTER);
        Scrambler player(*game, challenge);
        while (!challenge.isOver()) {
            player.play();
            game->wait();
            coinsUnder += std::ranges::count_if(visibleOfType<Coin>(challenge),
                                                [&](const Coin* coin) { return isMostlyUnderHud(*coin); });
            membersUnder += std::ranges::count_if(
                challenge.charVec, [&](const Character* member) { return isMostlyUnderHud(*member); });
        }
        releaseKeys();
    }
    EXPECT_EQ(coinsUnder, 0) << "of coins, in ticks";
    EXPECT_EQ(membersUnder, 0) << "of members, in ticks";
}

// The top of a tower of members: thrown from a head high in the air, it would fly out of sight.
TEST_F(MonsterBusterTest, AMemberThrownFromAHeadHighUpStaysInSight) {
    boot({.game = {.screenWidth = 768, .screenHeight = 1014}});
    ChallengeSketch& match = begin(CHALLENGE_MONSTERBUSTER);
    match.player().physicalBody->setPosition({400, 350});
    match.charVec[1]->physicalBody->setPosition({400, 450});
    for (const Character* member : {&match.player(), match.charVec[1]}) {
        member->physicalBody->setVelocity({});
    }
    double highest = INFINITY;
    for (int tick = 0; tick < 60; ++tick) {
        game->wait();
        highest = std::min(highest, match.player().physicalBody->position().y);
        ASSERT_FALSE(isMostlyUnderHud(match.player())) << "on tick " << tick;
    }
    EXPECT_LT(highest, 320) << "it was not thrown";
}

} // namespace
} // namespace zorvane
