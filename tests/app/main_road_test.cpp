// A player's first minutes, by touch alone, and the start after them.
#include "minigames/players.hpp"
#include "platform/device.hpp"
#include "state/shared_interface.hpp"
#include "support/child_process.hpp"
#include "support/game_test.hpp"

namespace zorvane {
namespace {

using MainRoad = GameTest;

// The same commands run in the first game and in its successor, and their printed output is
// compared as one text, so whatever is printed here must survive a restart unchanged.
constexpr char PROGRESS[] =
    "print credits\nprint stars\nprint minigames\nprint sfxVolume\nprint notifications\n";

TEST_F(MainRoad, LeadsThroughGiftsSettingsAndGlidrowAndIsAllThereAtTheNextStart) {
    const TemporaryFolder folder;
    boot({.game = {.dataDirectory = folder.path()}});
    // The condition is also the pilot: each check lets the scripted player act once and then reads
    // the score, for at most 3000 tries.
    const auto flyUntil = [&](int score) {
        game->tap(OPEN_SKY);
        const auto hasScored = [&] {
            minigamePlayers().front().play(*game, the<MinigameSketch>());
            return game->number("score") >= score;
        };
        ASSERT_TRUE(game->until(hasScored, 3000));
    };

    for (int gift = 1; gift <= 2; ++gift) {
        // The balance is read before opening and the prize from its label afterwards, so the check
        // holds whatever amount the gift gives.
        const double before = game->number("credits");
        run("tap giftNotification \n wait 40 \n tap btnOpen \n tap btnOpen \n wait 40");
        EXPECT_EQ(game->number("credits"), before + game->number("text:amount"));
        run("tap btnOk \n expect popup ==");
    }
    run(R"(expect giftsOpened == 2
           tap giftNotification
           expect popup == No gifts!
           wait 40
           tap btnOk
           tap settingsNotification
           tap option1
           expect sfxVolume == 2
           tap backBtn
           wait 60
           tap playBtn
           wait 40
           tap opt1
           until screen == 4
           wait 60
           tap game1
           until screen == 8
           wait 40)");
    flyUntil(1);
    run(R"(tap pauseBtn
           wait 300
           expect score == 1
           tap btnRestart
           wait 70
           expect score == 0)");
    flyUntil(3);
    // From here nobody steers, so the flight ends by itself and its coins are paid; the balance
    // must be read before that.
    const double coinsBefore = game->number("credits");
    run("until screen == 6 \n wait 300");
    EXPECT_GE(SharedInterface::getBestScore(MINIGAME_GLIDROW), 3);
    EXPECT_GT(game->number("credits"), coinsBefore);
    run("expect totalGamesPlayed == 1 \n tap btnRetry \n until screen == 8 \n wait 40");
    flyUntil(1);

    const std::string progress = run(PROGRESS);
    // The game must let go of the folder first, because a second one on the same folder is
    // refused.
    game.reset();
    const std::string program = Device::current().applicationDirectory / "zorvane-drive";
    ChildProcess nextStart({program, "--data-dir", folder.path(), "-"}, std::string("wait 300\n") + PROGRESS);
    EXPECT_EQ(nextStart.exitStatus(), 0) << nextStart.errors();
    EXPECT_EQ(nextStart.output(), progress);
}

TEST_F(MainRoad, WaitsUntilThereIsRoomToSave) {
    const TemporaryFolder folder;
    const auto obstacle = folder.path() / "connectionTest.json";
    // A folder that is not empty, under the name of a file that the game writes, makes the write
    // fail until line by line removal of its contents is done below.
    std::filesystem::create_directories(obstacle / "in the way");
    game.emplace(DriveOptions{.game = {.dataDirectory = folder.path()}});
    run("expect popup == No Space! \n deactivate \n activate \n wait 40 \n tap btnOk \n expect popup == No "
        "Space!");
    std::filesystem::remove_all(obstacle);
    run("wait 40 \n tap btnOk \n expect popup == \n wait 240 \n tap playBtn \n expect screen == 9");
    // The folder is local and would be deleted before the fixture's game, which still uses it.
    game.reset();
}

} // namespace
} // namespace zorvane
