// What holds for every minigame that has a row in players.cpp, on the squattest screen and the tallest.
#include "minigames/minigame_fixture.hpp"

namespace zorvane {
namespace {

constexpr int GOAL = 10; // points
constexpr int TRIES = 3;

// Pairs a minigame with a screen shape. The parameters are stored as members at construction,
// before SetUp reads isTall.
struct EveryMinigame : MinigameTest, testing::WithParamInterface<std::tuple<MinigamePlayer, bool>> {
    void SetUp() override {
        boot({.game = {.screenWidth = isTall ? 1080 : 768, .screenHeight = isTall ? 1920 : 1024}});
        game->grantAll();
    }

    // The condition never holds, so play stops when the ticks run out or the game ends.
    void playFor(int ticks) {
        playUntil(
            player.play, [] { return false; }, ticks);
    }

    // Flattens positions, score and boost into one list of numbers, so that two moments of play
    // can be compared with ==.
    std::vector<double> stateOfPlay() const {
        std::vector<double> state{sketch().character.x, sketch().character.y, game->number("score")};
        state.push_back(GameContainer::getBoostAmount());
        for (const Ref<Enemy>& enemy : sketch().scrollableScenario.enemies) {
            state.insert(state.end(), {enemy->x, enemy->y});
        }
        return state;
    }

    const MinigamePlayer player = std::get<MinigamePlayer>(GetParam());
    const bool isTall = std::get<bool>(GetParam());
};

TEST_P(EveryMinigame, IsPlayedToTenPointsThenLostAndPaid) {
    int coinsBefore = 0;
    // An attempt that ends short of the goal is lost and played again, up to three in all.
    for (int attempt = 0; attempt < TRIES && GameContainer::getScore() < GOAL; ++attempt) {
        launch(player.minigame);
        // Taken anew for each attempt, since a lost one is paid too.
        coinsBefore = Main::shopManager->credits;
        beginPlay(player);
        playUntil(player.play, [] { return GameContainer::getScore() >= GOAL; });
        ASSERT_TRUE(lose(player.lose));
    }
    // Read after the loss, as points may still be scored on the way to it. Earlier attempts ended
    // below ten, so a score that reaches the goal is also the best.
    const int score = GameContainer::getScore();
    EXPECT_GE(score, GOAL);
    EXPECT_EQ(game->number("text:scoreTxt"), score);
    EXPECT_EQ(SharedInterface::getBestScore(player.minigame), score);
    EXPECT_EQ(Main::shopManager->credits, coinsBefore + score);
}

TEST_P(EveryMinigame, SurvivesEveryBoostWithPauseRestartAndQuit) {
    for (const Boost boost : {EXTRA_LIFE_BOOST, SMALLIFIER_BOOST, SUPER_PROTECTION_BOOST, TURBO_MODE_BOOST}) {
        SCOPED_TRACE(boost);
        launch(player.minigame, boost);
        beginPlay(player);
        run("key down dash \n key up dash");
        playFor(20);

        run("tap pauseBtn \n wait 30");
        // A weak reference does not keep the sketch alive, so it turns false once the restart has
        // really freed it.
        const WeakRef<MinigameSketch> first = &sketch();
        const std::vector<double> paused = stateOfPlay();
        game->wait(120);
        EXPECT_EQ(stateOfPlay(), paused);

        run("tap btnResume \n wait 5 \n tap pauseBtn \n tap btnRestart \n wait 70 \n expect score == 0");
        EXPECT_FALSE(first);
        beginPlay(player);
        run("key down dash \n key up dash");
        playFor(260);
        // The game may be lost within the 260 ticks, and then there is nothing to pause.
        if (isPlaying()) {
            const WeakRef<MinigameSketch> second = &sketch();
            run("tap pauseBtn \n tap btnQuit \n wait 70");
            EXPECT_EQ(screenId(), ScreenId::GAME_SELECTORSCREEN);
            EXPECT_FALSE(second);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, EveryMinigame,
                         testing::Combine(testing::ValuesIn(minigamePlayers()), testing::Bool()),
                         [](const auto& row) {
                             // Test names must be unique and made of letters, digits and
                             // underscores: the rows give GlidrowSquat, GlidrowTall and so on.
                             return std::string(std::get<MinigamePlayer>(row.param).name) +
                                    (std::get<bool>(row.param) ? "Tall" : "Squat");
                         });

} // namespace
} // namespace zorvane
