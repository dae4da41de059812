#include "challenges/glidrow_race.hpp"

#include "challenges/challenge_test.hpp"

namespace zorvane {
namespace {

// Flies at the height of the next coin that is not in line with the monster.
class Racer : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    void play() override {
        const Character& player = challenge.player();
        const Enemy& enemy = race.enemy;
        const bool isThreatened = enemy.isSolid && enemy.x > player.x - 150;
        const auto isSafe = [&](double y) { return !isThreatened || std::abs(y - enemy.y) > 230; };
        Point goal{2000, isSafe(400) ? 400 : enemy.y + (enemy.y > player.y ? -260 : 260)};
        for (const Coin* coin : race.coins) {
            const Point center = coin->position() + Coin::CENTER;
            if (center.x > player.x + 60 && center.x < goal.x && isSafe(center.y)) {
                goal = center;
            }
        }
        if (player.y - 1.5 * player.velY > std::min(goal.y + 60, 800.0)) {
            game.tap({384, 700});
        }
    }

    // Flaps on and on, and so spends most of the race at the ceiling.
    void playKeenly() override {
        if (++ticks % 8 == 0) {
            game.tap({384, 700});
        }
    }

    void check() override {
        for (const Character* racer : challenge.charVec) {
            EXPECT_TRUE((Rect{-200, -380, 728, 1300}.contains(racer->position())))
                << racer->name << " is at " << racer->x << ", " << racer->y;
        }
    }

private:
    const GlidrowRaceChallenge& race = dynamic_cast<GlidrowRaceChallenge&>(challenge);
    int ticks = 0;
};

INSTANTIATE_TEST_SUITE_P(GlidrowRace, EveryChallenge, contestant<Racer>(CHALLENGE_RACE));

using GlidrowRaceTest = ChallengeTest;

TEST_F(GlidrowRaceTest, OnlyARealTouchTakesACoinAndAFallLosesTheProgress) {
    boot();
    auto& race = dynamic_cast<GlidrowRaceChallenge&>(begin(CHALLENGE_RACE));
    Character& player = race.player();
    Coin& coin = *race.coins.front();
    setScores({5, 0, 0, 0});

    const Rect hair = player.hair.boundsIn(race);
    coin.setPosition(Point{hair.right() + 22, hair.y - 20} - Coin::CENTER);
    ASSERT_TRUE(coin.hitTestObject(player.hair));
    game->wait();
    EXPECT_EQ(race.score(1), 5);

    coin.setPosition(player.position() - Point{0, 50} - Coin::CENTER);
    game->wait();
    EXPECT_EQ(race.score(1), 6);
    EXPECT_EQ(player.acc, 110);

    ASSERT_TRUE(game->until([&] { return player.boom.visible; }, 60));
    run("key down space \n key up space");
    ASSERT_TRUE(game->until([&] { return !player._right; }, 60));
    EXPECT_EQ(player.x, 100);
    EXPECT_GT(player.velY, 13) << "a flap while out of play carries into the return";
}

class GlidrowRaceSky : public ChallengeTest, public testing::WithParamInterface<int> {};

// A racer that keeps flapping spends the race at the ceiling, whole beneath the score board, and the coins
// are born beneath the board too, within reach of the racers.
TEST_P(GlidrowRaceSky, KeepsAFlapperAndTheCoinsInSightBeneathTheScoreBoard) {
    boot({.game = {.screenWidth = 1080, .screenHeight = GetParam()}});
    auto& race = dynamic_cast<GlidrowRaceChallenge&>(begin(CHALLENGE_RACE));
    const Character& player = race.player();
    const double board = container().challengeHud.boundsIn(race).bottom();
    const double tilt = 5; // points that a tilted racer's corner rises by
    std::vector<double> heights;
    std::vector<double> newCoins; // the middles of coins about to fly in
    for (int tick = 0; tick < 1200; ++tick) {
        if (tick % 8 == 0) {
            game->tap({384, 700});
        }
        game->wait();
        if (!player._right) {
            heights.push_back(player.y);
            ASSERT_GE(player.boundsIn(race).y, board - tilt) << "tick " << tick;
        }
        for (const Coin* coin : race.coins) {
            if (coin->visible && coin->x > 700) {
                newCoins.push_back(coin->y + Coin::CENTER.y);
            }
        }
    }
    const double ceiling = std::ranges::min(heights);
    EXPECT_GT(std::ranges::count(heights, ceiling), 800);
    EXPECT_NEAR(player.boundsIn(race).y, board, tilt);
    ASSERT_GT(newCoins.size(), 500);
    const double coinRadius = 28;
    EXPECT_GE(std::ranges::min(newCoins) - coinRadius, board) << "a coin is born under the board";
    EXPECT_GT(std::ranges::min(newCoins), ceiling) << "the highest are taken at the ceiling";
    EXPECT_LT(std::ranges::max(newCoins), 840) << "the lowest above the line where racers burst";
}

INSTANTIATE_TEST_SUITE_P(, GlidrowRaceSky, testing::Values(1440, 1920),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

TEST_F(GlidrowRaceTest, PointsDecideTheWinnerAndPlacesTheThirdLine) {
    struct Case {
        int points;
        double x;
        ResultLines lines;
    };
    const Case cases[] = {
        {501, -300, {{{"Winner!", -1, 60}, {"Points", 501, 250}, {"Final Position", 4, 10}}}},
        {7, 600, {{{"Loser!", -1, 0}, {"Points", 7, 3}, {"Final Position", 1, 40}}}},
    };
    boot();
    for (const Case& each : cases) {
        const ChallengeSketch& race = begin(CHALLENGE_RACE);
        game->wait(3299);
        setScores({each.points, 200});
        Tween::killTweensOf(race.player());
        race.player().playDeathAnim();
        race.player()._right = true;
        race.player().x = each.x;
        game->wait();
        EXPECT_TRUE(ChallengeContainer::challengeGoalsData == each.lines) << each.points;
        EXPECT_GE(race.player().x, 100) << "the end is played out of sight";
        EXPECT_EQ(hasAward(ACH_GLIDROW_RACE_FIRST), each.x == 600);
    }
    EXPECT_TRUE(hasAward(ACH_GLIDROW_RACE_90_COINS));
    EXPECT_FALSE(hasAward(ACH_GLIDROW_RACE_NO_DIE) || hasAward(ACH_GLIDROW_RACE_NO_DIE_WIN));
}

} // namespace
} // namespace zorvane
