/*
 * Checks the game's script driver from outside and from within. The first tests start the
 * zorvane-drive program as a child process, hand it a script and judge it by its exit status and
 * text. The fixture tests run scripts on a game in the test's own process, so its numbers and
 * screen can be read or changed around the script.
 */
#include "app/main.hpp"
#include "platform/device.hpp"
#include "support/child_process.hpp"
#include "support/game_test.hpp"

#include <gmock/gmock.h>

namespace zorvane {
namespace {

using testing::HasSubstr;

ChildProcess drive(const std::string& script, const std::string& seed = "1") {
    return ChildProcess({Device::current().applicationDirectory / "zorvane-drive", "--seed", seed, "-"},
                        script);
}

TEST(Drive, TellsFailedChecksFromBadScripts) {
    // A script that holds ends with 0, a check or tap that fails as it runs with 1, and a line the
    // driver can make no sense of with 2.
    const struct {
        std::string script;
        int status;
        std::string said;
    } cases[]{
        {"# Nothing but\n\nexpect screen < 2 # checks\nexpect popup ==\nprint hasMusic", 0,
         "hasMusic=true\n"},
        {"wait 1\nexpect screen >= 2\nprint screen", 1, "line 2 (expect screen >= 2): failed with screen=1"},
        {"tap nothing.here", 1, "nothing.here is not visible"},
        {"wait soon", 2, "line 1"},
        {"tap 1 2 3", 2, "did not expect \"3\""},
        {"print nonsense", 2, "nonsense"},
    };
    for (const auto& [script, status, said] : cases) {
        ChildProcess run = drive(script);
        EXPECT_EQ(run.exitStatus(), status) << script;
        EXPECT_THAT(run.output() + run.errors(), HasSubstr(said));
    }
}

TEST(Drive, RepeatsARunExactlyForTheSameSeed) {
    const std::string script = "monkey 1500\nprint credits\ntree";
    ChildProcess first = drive(script, "5");
    ChildProcess again = drive(script, "5");
    ChildProcess other = drive(script, "6");
    // Two failed runs could also print the same, so each must succeed before the outputs are
    // compared.
    for (ChildProcess* run : {&first, &again, &other}) {
        ASSERT_EQ(run->exitStatus(), 0) << run->errors();
    }
    EXPECT_EQ(first.output(), again.output());
    EXPECT_NE(first.output(), other.output());
}

using DriveSetUp = GameTest;

TEST_F(DriveSetUp, GrantsExactlyWhatIsAsked) {
    boot();
    const double credits = game->number("credits");
    const double stars = game->number("stars");
    run("grant coins 1234 \n grant stars 20 \n grant all \n wait 60 \n expect hasTournament == true");
    // The exact sums also show that "grant all" and the wait add no coins or stars.
    EXPECT_EQ(game->number("credits"), credits + 1234);
    EXPECT_EQ(game->number("stars"), stars + 20);
}

TEST_F(DriveSetUp, LaunchesFromAScreenThatTakesTimeToLeave) {
    boot();
    game->perform([&] { game->application().navigateTo(Main::TOURNAMENT_SCREEN); });
    run("wait 60 \n launch minigame 1 \n expect screen == 8");
}

} // namespace
} // namespace zorvane
