/*
 * Plays and checks the coin battle, in which balls burst monsters and the members collect the
 * coins. The scripted player runs for coins while its check looks at each body in the physics
 * space for one that has left the arena. One test sets the scores just before the end to try the
 * limits of the awards, and the other places bodies by hand to see a ball burst a monster and then
 * strike the coin.
 */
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
            // Nearness is judged by horizontal distance alone, so a coin high overhead can win
            // over one lying a little to the side.
            if (!toNearest || std::abs(toCoin.x) < std::abs(toNearest->x)) {
                toNearest = toCoin;
            }
        }
        const Point toGoal = toNearest.value_or(Point{768 - player.x, 0});
        // Within 20 of the goal neither key is held, which keeps the player from swinging to and
        // fro across it.
        game.setKey(Key::Left, toGoal.x < -20);
        game.setKey(Key::Right, toGoal.x > 20);
        game.setKey(Key::Jump, toGoal.y < -150);
    }

    void check() override {
        for (const Ref<Body>& body : static_cast<PhysicsChallenge&>(challenge).space.bodies()) {
            const Point place = body->position();
            // Scenery is recognised by its position of exactly 0, 0, which lies outside the
            // rectangle and would fail the check.
            const bool isScenery = place == Point{};
            // A ball, or a coin that a ball has flung, dents a wall for a tick.
            EXPECT_TRUE(isScenery || (Rect{20, -2000, 1496, 2950}.contains(place)))
                << "a body of mass " << body->mass() << " is at " << place.x << ", " << place.y;
        }
    }
};

INSTANTIATE_TEST_SUITE_P(MonsterBuster, EveryChallenge,
                         contestant<Scrambler>(CHALLENGE_MONSTERBUSTER, {.isSteered = true}));

using MonsterBusterTest = ChallengeTest;

TEST_F(MonsterBusterTest, AwardsAskForMoreThanATie) {
    boot();
    // The match lasts 2100 ticks. Coins are cleared before the last one, so that none is picked up
    // after the scores are set.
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
    // The player has 100 of 200 coins, exactly half, and wins but has touched the jump button.
    // Awards stay once earned, so the runs that must not give one come first.
    finishWith({100, 50, 30, 20}, true);
    EXPECT_TRUE((ChallengeContainer::challengeGoalsData[2] == ResultLine{"Coins (%)", 50, 50}));
    finishWith({4, 4, 9, 9}, false);
    for (const int id : {ACH_50_PERCENT_FUN_BATTLE, ACH_SECRET_6, ACH_WIN_FUN_BATTLE_NO_JUMP}) {
        EXPECT_FALSE(hasAward(id)) << id;
    }
    // Now 101 of 201 is just over half, and the win comes without a jump. In the run after it, 3
    // against 4 leaves the player alone in last place, where 4 against 4 was a tie.
    finishWith({101, 50, 30, 20}, false);
    finishWith({3, 4, 9, 9}, false);
    for (const int id : {ACH_50_PERCENT_FUN_BATTLE, ACH_SECRET_6, ACH_WIN_FUN_BATTLE_NO_JUMP}) {
        EXPECT_TRUE(hasAward(id)) << id;
    }
}

// A ball knocks a coin about as it knocks everything else.
TEST_F(MonsterBusterTest, ABallMeetsACoin) {
    boot();
    auto& match = static_cast<PhysicsChallenge&>(begin(CHALLENGE_MONSTERBUSTER));
    const auto bodyOf = [&](const DisplayObject* graphic) {
        // The result of the search is dereferenced unchecked, so the graphic has to belong to a
        // body in the space.
        return *std::ranges::find(match.space.bodies(), graphic,
                                  [](const Ref<Body>& body) { return body->graphic.get(); });
    };
    const Ref<Body> ball = bodyOf(&match.child("ball0"));
    const Enemy& enemy = match.child<Enemy>("enemy0");
    // The monster has to be well inside the arena before the ball is put on top of it.
    ASSERT_TRUE(game->until([&] { return enemy.x > 300 && enemy.x < 1200; }, 600)) << "it does not cross";
    ball->setPosition(enemy.position());
    ASSERT_TRUE(game->until([&] { return !all<Coin>().empty(); }, 5)) << "the ball does not burst it";

    // Both in the air, far from the members, the ball flying at the coin.
    const Ref<Body> coin = bodyOf(all<Coin>().front());
    // The side away from the player is chosen, so that he cannot take the coin or stop the ball.
    const double x = match.player().x < 768 ? 1100 : 400;
    coin->setPosition({x, 400});
    // The coin starts at rest, so a move of more than 50 to the right has to come from the ball,
    // which loses speed in return.
    coin->setVelocity({});
    ball->setPosition({x - 150, 400});
    ball->setVelocity({1500, 0});
    game->wait(5);
    EXPECT_GT(coin->position().x, x + 50) << "it is not knocked on";
    EXPECT_LT(ball->velocity().x, 1000) << "the ball does not slow";
}

} // namespace
} // namespace zorvane
