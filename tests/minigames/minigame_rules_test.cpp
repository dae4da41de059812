// The rules that all minigames share, as they show in Glidrow.
#include "minigames/minigame_fixture.hpp"

#include "minigames/pause_pop_up.hpp"
#include "shell/top_bar.hpp"

namespace zorvane {
namespace {

struct MinigameRules : MinigameTest {
    void SetUp() override { boot().grantAll(); }

    void begin(Boost boost) {
        launch(MINIGAME_GLIDROW, boost);
        game->tap(OPEN_SKY);
    }

    // Along the top of the screen, straight into every hanging pipe.
    static void ram(Driver& driver, const MinigameSketch&) { driver.tap(OPEN_SKY); }
    bool ramUntilAmountIs(int amount) {
        // The amount has to pass through exactly this value. False if the game ends before it gets
        // there.
        return playUntil(ram, [=] { return GameContainer::getBoostAmount() == amount; });
    }
    // The game screen stays up during the death burst, so hidden hair is the earlier sign of
    // death.
    bool isAlive() const { return isPlaying() && sketch().character.hair.visible; }
};

TEST_F(MinigameRules, AKickRisesLessEachTickAndTheFallIsHalfAgainAsFast) {
    begin(NO_BOOST);
    double speedY = 14;
    for (int tick = 0; tick < 30; ++tick) {
        const double before = sketch().character.y;
        game->wait();
        // The speed drops before the move: the first tick rises 13.3, the twentieth about 0, and
        // the next sinks 1.5 * 0.7 = 1.05. y grows downwards.
        speedY -= 0.7;
        EXPECT_NEAR(sketch().character.y - before, speedY > 0 ? -speedY : -1.5 * speedY, 1e-9) << tick;
    }
    double highest = sketch().character.y;
    for (int tick = 0; tick < 60; ++tick) {
        game->tap(OPEN_SKY);
        game->wait();
        highest = std::min(highest, sketch().character.y);
    }
    EXPECT_EQ(highest, app().getTopBarHomeY() - 70)
        << "it may rise above the top bar, behind the score board";
}

TEST_F(MinigameRules, EveryFifthGameBringsFreeVideosAndARestartIsAStarAndAFreshGame) {
    for (const int gamesPlayed : {0, 1, 5}) {
        SCOPED_TRACE(gamesPlayed);
        SharedInterface::totalGamesPlayed = gamesPlayed;
        // Cleared so that the two videos can be put down to this launch: 0 and 5 are multiples of
        // 5, 1 is not.
        app().topBar->videosLeft = 0;
        launch(MINIGAME_GLIDROW);
        EXPECT_EQ(app().topBar->videosLeft, gamesPlayed % 5 == 0 ? 2 : 0);
        EXPECT_TRUE(hasAward(ACH_RANDOM_GAME));
        run("tap pauseBtn \n tap btnQuit \n wait 70");
    }

    begin(NO_BOOST);
    const WeakRef<MinigameSketch> first = &sketch();
    run("wait 20 \n tap pauseBtn \n tap btnRestart \n wait 70");
    EXPECT_FALSE(first);
    EXPECT_TRUE(hasAward(ACH_SECRET_5));
    EXPECT_NE(sketch().find("tutorial"), nullptr);
    run("tap pauseBtn \n wait 20");
    EXPECT_EQ(all<PausePopUp>().size(), 1);
}

TEST_F(MinigameRules, AnExtraLifeSavesFromOnePipeButNotFromAFall) {
    begin(EXTRA_LIFE_BOOST);
    ASSERT_TRUE(ramUntilAmountIs(0));
    const auto hit = Clock::ticks();
    ASSERT_TRUE(playUntil(ram, [&] { return !isAlive(); }));
    // Ramming goes on after the life is spent, so the gap of at least 120 ticks is the protection
    // it buys.
    EXPECT_GE(Clock::ticks() - hit, 120);
    ASSERT_TRUE(lose());
    EXPECT_FALSE(hasAward(ACH_EPIC_FAIL));

    run("tap btnRetry \n wait 70");
    game->tap(OPEN_SKY);
    ASSERT_TRUE(lose());
    EXPECT_TRUE(hasAward(ACH_EPIC_FAIL));
}

TEST_F(MinigameRules, TheShieldTakesTenTicksOfContact) {
    begin(SUPER_PROTECTION_BOOST);
    // The first tick of contact takes the shield from 10 to 9. Nine more empty it with the
    // character still alive, and the next one kills.
    ASSERT_TRUE(ramUntilAmountIs(9));
    game->wait(9);
    EXPECT_TRUE(isAlive());
    EXPECT_FALSE(sketch().character.powerField.visible);
    game->wait(1);
    EXPECT_FALSE(isAlive());
}

TEST_F(MinigameRules, TurboSmashesPipesUntilItRunsOut) {
    begin(TURBO_MODE_BOOST);
    // This boost is started by a tap, unlike the shield above.
    game->tap("boostn");
    ASSERT_TRUE(ramUntilAmountIs(0));
    EXPECT_TRUE(isAlive());
    EXPECT_GE(GameContainer::getScore(), 9);
    EXPECT_TRUE(hasAward(ACH_PIPE_DESTROY));
    EXPECT_TRUE(lose(ram));
}

TEST_F(MinigameRules, TheSmallifierShrinksAndGivesTheExactSizeBack) {
    begin(SMALLIFIER_BOOST);
    game->tap("boostn");
    // The first player in the list is the one for Glidrow, which begin launches. It steers for the
    // gaps, where ram would hit the pipes.
    const auto play = minigamePlayers().front().play;
    ASSERT_TRUE(playUntil(play, [] { return GameContainer::getBoostAmount() == 0; }));
    EXPECT_NEAR(sketch().character.scaleX, 0.7, 1e-9);
    // The size returns within 12 ticks after the boost is spent, not at once.
    playUntil(
        play, [] { return false; }, 12);
    EXPECT_NEAR(sketch().character.scaleX, 1, 1e-9);
}

TEST_F(MinigameRules, APauseHoldsTheDeathBurst) {
    begin(NO_BOOST);
    ASSERT_TRUE(game->until([&] { return !isAlive(); }));
    // The pause and the switch away from the app must both leave the burst unfinished; if it ran
    // on to its end, isPlaying would turn false.
    run("tap pauseBtn \n deactivate \n activate \n wait 300");
    ASSERT_TRUE(isPlaying());
    game->tap("btnResume");
    EXPECT_TRUE(lose());
    EXPECT_EQ(SharedInterface::totalGamesPlayed, 1);
}

TEST_F(MinigameRules, JorundCatchesTheLionByWaitingAndThenDiving) {
    choose(CHARACTERS, Character::JORUND);
    // begin is not used, because its tap would come too early: here the first tap waits for the
    // pet.
    launch(MINIGAME_GLIDROW);
    ASSERT_TRUE(game->until([&] { return sketch().find("pet") != nullptr; }, 200));
    game->wait(30);
    game->tap(OPEN_SKY);
    ASSERT_TRUE(lose());
    EXPECT_TRUE(SharedInterface::hasOruvel);
    EXPECT_TRUE(hasAward(ACH_ORUVEL));
}

TEST_F(MinigameRules, ThePayIsMultipliedAndCappedAndOnlyAHigherScoreIsANewBest) {
    struct Case {
        Boost boost;
        int score, pay;
        bool isNewBest;
        bool has150Award;
    };
    // The order matters, as best score and awards carry over. 99 doubled pays 198 and earns the
    // award, but merely equals the best score; 1500 tripled would be 4500 and is capped at 3000.
    for (const Case& result : {Case{NO_BOOST, 0, 0, false, false}, Case{NO_BOOST, 99, 99, true, false},
                               Case{DOUBLE_PROFIT_BOOST, 99, 198, false, true},
                               Case{TRIPLE_PROFIT_BOOST, 1500, 3000, true, true}}) {
        SCOPED_TRACE(result.pay);
        begin(result.boost);
        const int coinsBefore = Main::shopManager->credits;
        GameContainer::reportNewScore(result.score);
        ASSERT_TRUE(lose());
        EXPECT_EQ(Main::shopManager->credits - coinsBefore, result.pay);
        EXPECT_EQ(findVisible("newLbl") != nullptr, result.isNewBest);
        EXPECT_EQ(hasAward(ACH_150_MONEY), result.has150Award);
    }
}

} // namespace
} // namespace zorvane
