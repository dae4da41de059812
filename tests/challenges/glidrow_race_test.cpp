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

// The race's own top limit, the player's height above the top bar, which the base keeps to itself.
struct Limits : ChallengeSketch {
    using ChallengeSketch::limitTop;
};

int limitTopOf(const ChallengeSketch& race) {
    return race.*(&Limits::limitTop);
}

class GlidrowRaceSky : public ChallengeTest, public testing::WithParamInterface<int> {};

// The ceiling, the coins and the monster are measured from the top limit, whatever the score board covers:
// a racer that keeps flapping is pinned 200 points below it, and each coin flies in a band three units
// deep, a third of a unit lower than the coin before; a unit is a fifth of the sky down to 400 above the
// bottom.
TEST_P(GlidrowRaceSky, TheCeilingTheCoinsAndTheMonsterHangFromTheTopLimit) {
    boot({.game = {.screenWidth = 1080, .screenHeight = GetParam()}});
    auto& race = dynamic_cast<GlidrowRaceChallenge&>(begin(CHALLENGE_RACE));
    const Character& player = race.player();
    const double top = limitTopOf(race);
    const double unit = std::abs(top - (1040 - 400)) / 5;
    std::vector<double> heights;
    std::vector<double> coinDepths; // below the top of each coin's own band, in units
    std::vector<double> monsterDepths;
    for (int tick = 0; !race.isOver(); ++tick) {
        if (tick % 8 == 0) {
            game->tap({384, 700});
        }
        game->wait();
        if (!player._right) {
            heights.push_back(player.y);
        }
        for (std::size_t index = 0; index < race.coins.size(); ++index) {
            if (const Coin& coin = *race.coins[index]; coin.visible && coin.x > 850) {
                coinDepths.push_back((coin.y - top - 120) / unit - index / 3.0);
            }
        }
        if (race.enemy.isSolid && race.enemy.x > 850) {
            monsterDepths.push_back((race.enemy.y - top - 120) / unit);
        }
    }
    EXPECT_EQ(std::ranges::min(heights), top + 200);
    EXPECT_GT(std::ranges::count(heights, top + 200), std::ssize(heights) / 2) << "pinned at the ceiling";
    ASSERT_GT(coinDepths.size(), 1000);
    EXPECT_GE(std::ranges::min(coinDepths), 0);
    EXPECT_LT(std::ranges::min(coinDepths), 0.1) << "the whole band is used";
    EXPECT_GT(std::ranges::max(coinDepths), 2.9);
    EXPECT_LT(std::ranges::max(coinDepths), 3);
    ASSERT_GT(monsterDepths.size(), 100);
    EXPECT_GE(std::ranges::min(monsterDepths), 0);
    EXPECT_LT(std::ranges::max(monsterDepths), 5);
}

INSTANTIATE_TEST_SUITE_P(, GlidrowRaceSky, testing::Values(1440, 1920),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

// Up to 370 points below the top limit a computer player flaps on a whim less often than lower down.
TEST_F(GlidrowRaceTest, ComputerPlayersFlapLessOnAWhimHighUp) {
    boot();
    const double highUp = 300;
    const double lower = 440;
    int highTicks = 0;
    int highFlaps = 0;
    int lowTicks = 0;
    int lowFlaps = 0;
    for (int match = 0; match < 2; ++match) {
        auto& race = dynamic_cast<GlidrowRaceChallenge&>(begin(CHALLENGE_RACE));
        const double top = limitTopOf(race);
        race.enemy.isSolid = false;
        while (!race.isOver()) {
            Character& player = race.player();
            player.setPosition({100, 600});
            player.velY = 0;
            for (int slot = 1; slot < 4; ++slot) {
                Character& racer = *race.charVec[slot];
                racer.setPosition({50, top + (slot == 1 ? highUp : lower)}); // behind, so shadowing nobody
                racer.acc = 50;
                racer.velY = 0;
            }
            game->wait();
            for (int slot = 1; slot < 4 && !race.isOver(); ++slot) {
                const bool hasFlapped = race.charVec[slot]->velY == 14;
                (slot == 1 ? highFlaps : lowFlaps) += hasFlapped;
                ++(slot == 1 ? highTicks : lowTicks);
            }
        }
    }
    ASSERT_GT(highTicks, 6000);
    EXPECT_LT(1.0 * highFlaps / highTicks, 0.025) << "2% a tick";
    EXPECT_GT(1.0 * lowFlaps / lowTicks, 0.025) << "3% a tick";
}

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
