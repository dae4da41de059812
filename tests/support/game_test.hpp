// The fixture for tests that play the whole game, in a temporary folder and on a simulated clock.
//
//     using Glidrow = GameTest;
//     TEST_F(Glidrow, EndsOnTheGround) {
//         boot({.seed = 7, .game = {.screenWidth = 1080, .screenHeight = 1920}});
//         run("launch minigame 1 \n tap 384 600");
//         EXPECT_TRUE(game->until([&] { return screenId() == ScreenId::GAME_OVER_SCREEN; }, 600));
//     }
//
// The game's state is static, so a test boots once. To play several seeds, launch again within that boot:
//
//     for (int seed = 1; seed <= 5; ++seed) {
//         Random::seed(seed);
//         game->launchChallenge(CHALLENGE_PAIRS);
//         ...
//     }
//
// Coins, stars and best scores then carry over; for a fresh game each time, use a parameterised test.
#pragma once

#include "app/main.hpp"
#include "drive/driver.hpp"
#include "drive/sightings.hpp"
#include "platform/random.hpp"

#include <gtest/gtest.h>

namespace zorvane {

class GameTest : public testing::Test {
protected:
    // Starts the game and waits for the title screen. `.game = {.os = "iPhone"}` gives the iOS edition.
    Driver& boot(const DriveOptions& options = {}) {
        game.emplace(options).finishLoading();
        return *game;
    }

    // Runs script lines and answers what they print. A failed check ends the test.
    std::string run(const std::string& lines) { return game->run(lines); }

    Main& app() const { return game->application(); }
    ScreenId screenId() const { return app().getSelectedScreenID(); }

    // Every visible object of a class, back to front: `all<Coin>()`. Hold a Ref to keep one across ticks.
    template <class T>
    std::vector<T*> all() const {
        return visibleOfType<T>(stage());
    }

    // The topmost visible object of a class: `the<SwingGame>()`. Its absence ends the test.
    template <class T>
    T& the() const {
        const std::vector<T*> found = all<T>();
        if (found.empty()) {
            throw CheckFailed("no " + testing::internal::GetTypeName<T>() + " is visible");
        }
        return *found.back();
    }

    std::optional<Driver> game;
};

} // namespace zorvane
