// What only one minigame has: its pet, its star, or a rule of its own.
#include "minigames/minigame_fixture.hpp"

#include "actors/coin.hpp"

namespace zorvane {
namespace {

struct SingleGames : MinigameTest {
    void SetUp() override { boot().grantAll(); }

    static auto playerOf(int minigame) {
        return std::ranges::find(minigamePlayers(), minigame, &MinigamePlayer::minigame)->play;
    }
    bool waitForPet() {
        return game->until([&] { return sketch().find("pet") != nullptr; }, 400);
    }
    void press(Key key) {
        game->setKey(key, true);
        game->setKey(key, false);
    }
};

TEST_F(SingleGames, EachStarIsEarnedByPlay) {
    struct Case {
        int minigame;
        Boost boost;
        AwardId award;
    };
    for (const Case& star :
         {Case{MINIGAME_SWING, NO_BOOST, ACH_FLIP}, Case{MINIGAME_FREEFALL, NO_BOOST, ACH_COLLECT_TEN},
          Case{MINIGAME_AVOIDER, TURBO_MODE_BOOST, ACH_TOUGH_PATH},
          Case{MINIGAME_COLLECT, TURBO_MODE_BOOST, ACH_KILL_ENEMY}}) {
        SCOPED_TRACE(star.award);
        ASSERT_FALSE(hasAward(star.award));
        for (int attempt = 0; attempt < 5 && !hasAward(star.award); ++attempt) {
            launch(star.minigame, star.boost);
            game->tap(OPEN_SKY);
            press(Key::Dash);
            playUntil(playerOf(star.minigame), [&] { return hasAward(star.award); });
            run("key up left \n key up right");
        }
        EXPECT_TRUE(hasAward(star.award));
    }
}

TEST_F(SingleGames, TheDogIsCaughtByWaitingAndThenClimbingIntoIt) {
    launch(MINIGAME_SWING);
    ASSERT_TRUE(waitForPet());
    game->tap(OPEN_SKY);
    game->wait(14);
    game->tap(OPEN_SKY);
    EXPECT_TRUE(game->until([] { return SharedInterface::hasSkaddle; }, 60));
    EXPECT_TRUE(hasAward(ACH_SKADDLE));
}

TEST_F(SingleGames, ThePenguinRunsIntoAWaitingBriscoAndNobodyElse) {
    launch(MINIGAME_DASH);
    EXPECT_FALSE(waitForPet());
    choose(CHARACTERS, Character::BRISCO);
    launch(MINIGAME_DASH);
    EXPECT_TRUE(game->until([] { return SharedInterface::hasFlimmet; }, 400));
    EXPECT_TRUE(hasAward(ACH_FLIMMET));
}

// Each lap begins a point further on than the last, so ten waits try every way of crossing the edge.
TEST_F(SingleGames, DashUpsMonsterComesOnTheVeryNextLap) {
    constexpr int LAP_TICKS = 78;
    for (int laps = 0; laps < 10; ++laps) {
        launch(MINIGAME_DASH);
        game->wait(laps * LAP_TICKS);
        ASSERT_TRUE(playUntil(playerOf(MINIGAME_DASH), [] { return GameContainer::getScore() == 1; }));
        const Ref<Enemy> monster = sketch().scrollableScenario.enemies.front();
        EXPECT_TRUE(game->until([&] { return monster->x < 768; }, LAP_TICKS + 10)) << laps;
    }
}

TEST_F(SingleGames, FreeFallsCoinAlwaysRisesWithinTheScreen) {
    launch(MINIGAME_FREEFALL);
    const Ref<Coin> coin = &the<Coin>();
    game->tap(OPEN_SKY);
    EXPECT_FALSE(playUntil(playerOf(MINIGAME_FREEFALL), [&] { return coin->x + Coin::CENTER.x > 768; }));
}

TEST_F(SingleGames, TheAvoiderQueuesOneHopAndNoneOffTheEdge) {
    launch(MINIGAME_AVOIDER);
    for (int i = 0; i < 3; ++i) {
        press(Key::Right);
    }
    game->wait(14);
    press(Key::Right);
    game->wait(30);
    EXPECT_EQ(sketch().character.x, 680);
}

TEST_F(SingleGames, TheMazeFollowsTheDraggingFingerWhileAnotherBoosts) {
    launch(MINIGAME_MAZE, SMALLIFIER_BOOST);
    run("down 1 100 700 \n move 1 120 700 \n key down dash \n wait 1 \n key up dash");
    run("move 1 140 700 \n wait 1 \n up 1 \n down 1 600 700 \n wait 1");
    EXPECT_EQ(sketch().character.x, 384 + 40 * 1.5);
}

TEST_F(SingleGames, AFingerLiftedDuringThePauseNoLongerClimbs) {
    launch(MINIGAME_COLLECT);
    run("key down jump \n wait 10 \n tap pauseBtn \n key up jump \n tap btnResume");
    const double pausedAt = sketch().character.y;
    game->wait(20);
    EXPECT_GT(sketch().character.y, pausedAt);
}

TEST_F(SingleGames, MonsterAttacksTurboScoresEveryMonsterOnceAndThenSendsThemAgain) {
    launch(MINIGAME_TAP, TURBO_MODE_BOOST);
    game->tap("boostn");
    game->wait(203);
    EXPECT_EQ(GameContainer::getScore(), 1 + 8 + 1);
    EXPECT_TRUE(hasAward(ACH_KILL_THREE));
    EXPECT_TRUE(lose());
}

} // namespace
} // namespace zorvane
