/*
 * Plays the coin rain with a scripted catcher in the shared tests, and checks on a calmed field
 * how steps between lanes are queued, what riders in one lane share, and what the result pays.
 * beginCalm() takes coins, monster and computer players out of play, so a test can put a single
 * one back where it needs it.
 */
#include "challenges/coin_rain.hpp"

#include "challenges/challenge_test.hpp"

namespace zorvane {
namespace {

// Heads for the nearest coin that is down or nearly so.
class CoinCatcher : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    void play() override {
        const Character& player = challenge.player();
        // Lanes to cross plus the height above the player in units of 150: a coin 450 up in the
        // player's own lane costs 3, one 150 up in the next lane 2, so the next lane wins.
        const auto effort = [&](const Coin* coin) {
            return std::abs(coin->metaIndex - player.currentState) + (player.y - coin->y) / 150;
        };
        const int lane = std::ranges::min(rain.coins, {}, effort)->metaIndex;
        // One tap is one step; waiting for the tween to end keeps taps from queueing up.
        if (lane != player.currentState && !Tween::isTweening(player)) {
            game.tap({lane > player.currentState ? 600.0 : 100.0, 700});
        }
    }

private:
    const CoinRainChallenge& rain = dynamic_cast<CoinRainChallenge&>(challenge);
};

INSTANTIATE_TEST_SUITE_P(CoinRain, EveryChallenge, contestant<CoinCatcher>(CHALLENGE_COIN_RAIN));

class CoinRainTest : public ChallengeTest {
protected:
    // With the computer players standing still, and nothing about to fall.
    CoinRainChallenge& beginCalm() {
        boot();
        auto& rain = dynamic_cast<CoinRainChallenge&>(begin(CHALLENGE_COIN_RAIN));
        for (Character* rider : rain.charVec) {
            rider->_aicounter = 10000;
        }
        for (Coin* coin : rain.coins) {
            coin->y = -20000;
        }
        rain.enemy.y = -20000;
        return rain;
    }
};

TEST_F(CoinRainTest, KeysStepAndQueueWhereverTheViewIs) {
    const Character& player = beginCalm().player();
    const std::string right = "key down right \n key up right \n";
    const std::string left = "key down left \n key up left \n";
    run(left + "wait 20");
    EXPECT_EQ(player.currentState, 0);
    EXPECT_EQ(player.scaleX, -1);

    for (int pair = 1; pair <= 5; ++pair) {
        // Right starts, left waits, and the second right takes its place: two lanes a round, 2, 4,
        // 6, 8, and then 9 instead of 10, the last lane. The left step after the loop ends in lane
        // 8, at 190 * 9 = 1710.
        run(right + left + right + "wait 30"); // the last tap replaces the queued one
        EXPECT_EQ(player.currentState, std::min(2 * pair, 9));
    }
    run(left + "wait 20");
    EXPECT_EQ(player.x, 1710);
}

TEST_F(CoinRainTest, ASharedLaneSharesTheDiamondAndTheMonster) {
    CoinRainChallenge& rain = beginCalm();
    Coin& diamond = *rain.coins.back();
    diamond.setPosition({570 - 130, 0});
    run("tap 600 700 \n wait 100");
    EXPECT_EQ(diamond.y, 550) << "it waits in its lane, out of the neighbours' reach";
    EXPECT_EQ(rain.score(1) + rain.score(2), 0);

    diamond.setPosition({380 - 130, 550});
    game->wait();
    diamond.y = -20000;
    EXPECT_EQ(rain.score(1), 3);
    EXPECT_TRUE(rain.score(2) == 3 || rain.score(2) == 5);

    // The hit below costs the player one of these 3 points, while the other rider, at 0, stays at
    // 0.
    setScores({3, 0});
    rain.enemy.setPosition({380, 400});
    ASSERT_TRUE(game->until([&] { return rain.player().boom.visible; }, 20));
    EXPECT_TRUE(rain.charVec[1]->boom.visible);
    run("tap 600 700 \n wait 50");
    EXPECT_TRUE(rain.player().hair.visible && rain.charVec[1]->hair.visible);
    EXPECT_EQ(rain.player().currentState, 1);
    EXPECT_EQ(rain.score(1), 2);
    EXPECT_EQ(rain.score(2), 0);
}

TEST_F(CoinRainTest, PaysForPointsAndTheirShare) {
    const CoinRainChallenge& rain = beginCalm();
    setScores({31, 20, 10, 9});
    game->wait(1000);
    ASSERT_TRUE(rain.isOver());
    // 31 of 70 points are 44.3 percent, shown and paid as 44; the 31 points pay 15, half of them
    // without the fraction.
    const ResultLines lines{{{"Winner!", -1, 50}, {"Points", 31, 15}, {"Coins Collected (%)", 44, 44}}};
    EXPECT_TRUE(ChallengeContainer::challengeGoalsData == lines);
    EXPECT_TRUE(hasAward(ACH_COIN_RAIN_30) && hasAward(ACH_COIN_RAIN_TORVIN));
    EXPECT_FALSE(hasAward(ACH_COIN_RAIN_45));
}

} // namespace
} // namespace zorvane
