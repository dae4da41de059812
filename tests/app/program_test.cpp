// The game's own program, started as a player starts it.
#include "drive/driver.hpp"
#include "drive/sightings.hpp"
#include "platform/device.hpp"
#include "platform/full_disk.hpp"
#include "support/drafts.hpp"
#include "support/missing_library.hpp"
#include "support/virtual_display.hpp"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <thread>

namespace zorvane {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Compares the three low bytes of the colours and ignores the top one. Each may differ by up to
// 39: 200 and 239 are alike, 200 and 240 are not. One byte too far apart is enough to fail.
bool areAlike(Color a, Color b) {
    const auto level = [](Color color, int shift) { return static_cast<int>(color >> shift & 0xFF); };
    return std::ranges::all_of(std::array{0, 8, 16},
                               [&](int shift) { return std::abs(level(a, shift) - level(b, shift)) < 40; });
}

class Program : public testing::Test {
protected:
    // The programs started later inherit this environment. WAYLAND_DISPLAY gets a name that does
    // not exist because, when it is unset, Wayland clients try their default socket and could find
    // the desktop of whoever runs the tests.
    Program() {
        for (const char* variable : {"DISPLAY", "SDL_VIDEODRIVER"}) {
            unsetenv(variable);
        }
        setenv("WAYLAND_DISPLAY", "absent", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    ChildProcess start(std::vector<std::string> arguments = {}) const {
        // The program is looked up at each call, so a test may point it at another copy before
        // starting. The test's own arguments follow the data folder.
        arguments.insert(arguments.begin(), {program, "--data-dir", data.path()});
        return ChildProcess(arguments);
    }

    void expectRefusal(const std::vector<std::string>& arguments, int status,
                       const std::string& reason) const {
        ChildProcess game = start(arguments);
        EXPECT_EQ(game.exitStatus(), status) << reason;
        EXPECT_THAT(game.errors(), HasSubstr(reason));
        // One newline means that the reason is the whole message, with no further warnings or
        // traces around it.
        EXPECT_EQ(std::ranges::count(game.errors(), '\n'), 1) << game.errors();
    }

    fs::path program = Device::current().applicationDirectory / "zorvane";
    TemporaryFolder data;
};

TEST_F(Program, RefusesBadOptionsAndSettings) {
    expectRefusal({"--colour"}, 2, "--colour");
    expectRefusal({"--screen", "tall"}, 2, "--screen");
    // This size is well formed but wider than it is high, which is refused just like a word that
    // is no size.
    expectRefusal({"--screen", "1920x1080"}, 2, "--screen");
    expectRefusal({"--backend", "nowhere"}, 2, "--backend");
    // Written after the option cases, so that they run without it. The setting is a number where
    // an address in text belongs.
    std::ofstream(data.path() / "settings.json") << R"({"backendUrl": 7})";
    expectRefusal({}, 2, "backendUrl");
}

TEST_F(Program, SaysThatThereIsNoDisplay) {
    expectRefusal({}, 1, "no display");
}

TEST_F(Program, RefusesASecondGameOnTheSameFolder) {
    // This game runs inside the test process and holds the folder for as long as it lives, which
    // is until the end of the test.
    const Driver first({.game = {.dataDirectory = data.path()}});
    expectRefusal({}, 1, "already running");
}

TEST_F(Program, NamesABrokenArtFile) {
    // The program and its assets are copied, so that cutting a file short leaves the real
    // installation whole. The file stays in place with its first 200 bytes, which tests broken art
    // and not absent art.
    const TemporaryFolder installed;
    fs::copy(program, installed.path());
    fs::copy(Device::current().assetsDirectory(), installed.path() / "assets", fs::copy_options::recursive);
    fs::resize_file(installed.path() / "assets/art/shell/TopBar.svg", 200);
    program = installed.path() / "zorvane";

    // Without a display the program would also end with status 1, but for a different reason than
    // the one expected.
    const VirtualDisplay display;
    expectRefusal({}, 1, "TopBar");
}

// Both are opened once the first picture is up, so neither the loader nor a packaging tool sees that they are
// needed. The HTTP library is opened for the first request: the iOS edition's, to the cloud, as it starts.
TEST_F(Program, PlaysOnWithoutEachLibraryThatItOpensAsItRuns) {
    struct Case {
        std::string library;
        std::string withoutIt;
        std::vector<std::string> arguments;
    };
    const VirtualDisplay display;
    for (const auto& [library, withoutIt, arguments] :
         {Case{"libcurl.so.4", "plays offline", {"--os", "iPhone"}},
          Case{"libSDL2_mixer-2.0.so.0", "is silent", {}}}) {
        // Lives for one round of the loop, so each game lacks just the one library.
        const MissingLibrary missing(library);
        ChildProcess game = start(arguments);
        ASSERT_TRUE(eventually([&] { return !display.gameWindow().isEmpty(); })) << game.errors();
        std::this_thread::sleep_for(std::chrono::seconds(3)); // into the title screen
        EXPECT_EQ(game.terminate(), 0) << library;
        // The pattern must match all of the output, so a second line would fail. The part in
        // brackets is left open, since the loader words its reason itself.
        EXPECT_THAT(game.errors(), testing::MatchesRegex("zorvane: cannot load " + library +
                                                         " \\([^)\n]*\\), so the game " + withoutIt + "\n"));
    }

    const MissingLibrary missing("libcurl.so.4");
    ChildProcess scripted({Device::current().applicationDirectory / "zorvane-drive", "--os", "iPhone", "-"},
                          "wait 600 \n expect screen == 1 \n");
    EXPECT_EQ(scripted.exitStatus(), 0) << scripted.output();
    EXPECT_EQ(std::ranges::count(scripted.errors(), '\n'), 1) << scripted.errors();
}

// A scripted game tells where the buttons are and what the window should come to show.
TEST_F(Program, OpensAGiftWithTheRealPointerAndNoSoundDevice) {
    // The rehearsal runs in this process and gives button positions in design points, which are
    // read off before each is needed, and a picture of the opened pop-up to compare with.
    Driver rehearsal;
    const auto middleOf = [](std::string_view path) { return sightingsOf(path).at(0).middle().value(); };
    rehearsal.finishLoading();
    rehearsal.wait(60);
    const Point giftTab = middleOf("giftNotification");
    rehearsal.run("tap giftNotification \n wait 90");
    const Point openButton = middleOf("btnOpen");
    const Image expected = rehearsal.capture();

    const VirtualDisplay display;
    // Replaces the dummy driver set by the fixture with a name that SDL does not know, so opening
    // the sound fails and the message at the end is due.
    setenv("SDL_AUDIODRIVER", "absent", 1);
    ChildProcess game = start();
    Rect window;
    // The condition also stores the window's box, so the box is filled in once the wait succeeds.
    ASSERT_TRUE(eventually([&] { return !(window = display.gameWindow()).isEmpty(); })) << game.errors();
    EXPECT_LT(window.height, 700);
    EXPECT_NEAR(window.height, window.width * 4 / 3, 1);

    // Design points are 768 to the window's width. In a window 512 wide the factor is 2/3, so x =
    // 384 lands 256 pixels right of the window's left edge.
    const auto onDisplay = [&](Point point) {
        return Point{window.x, window.y} + point * (window.width / 768);
    };
    const auto showsTheGift = [&] {
        int alike = 0;
        // Ten columns from x = 160 to 610 and ten rows going up from the button, the highest 360
        // points above it. At least 76 of the 100 points must match, which leaves room for scaling
        // and for parts that move.
        for (int step = 0; step < 100; ++step) { // a grid over the pop-up's panel
            const Point point{160.0 + step % 10 * 50, openButton.y - step / 10 * 40};
            alike += areAlike(display.pixel(onDisplay(point)),
                              expected.at(static_cast<int>(point.x), static_cast<int>(point.y)));
        }
        return alike > 75;
    };
    // The click is repeated on each try, because the window appears before the title screen can
    // take it.
    ASSERT_TRUE(eventually([&] {
        display.click(onDisplay(giftTab));
        return showsTheGift();
    }));
    // The saved file is the proof that the gift was opened. It may not exist yet on the first
    // tries, and then counts as empty.
    EXPECT_TRUE(eventually([&] {
        display.click(onDisplay(openButton));
        return Files::read(data.path() / "ShopInfoDataSecret.json")
                   .value_or("")
                   .find(R"("giftsOpened": 1)") != std::string::npos;
    }));

    EXPECT_EQ(game.terminate(), 0);
    EXPECT_EQ(game.errors(), "zorvane: no sound device was found, so the game is silent\n");
}

// The storage test writes more than a shell's `ulimit -f 100` lets through (bash counts in 1024 bytes).
TEST_F(Program, MeetsAFileSizeLimitAsAFullDisk) {
    Image expected;
    {
        // The simulated full disk ends with this block, so the real program meets only the shell's
        // limit. The picture is declared outside because it is needed afterwards.
        const FullDisk full;
        Driver rehearsal;
        rehearsal.run("wait 120 \n expect popup == No Space!");
        expected = rehearsal.capture();
    }
    // An ignored signal stays ignored across exec. With the default restored, the first write over
    // the limit kills a game that does not handle it.
    std::signal(SIGXFSZ, SIG_DFL); // which the game keeps, unless it sees to it
    const VirtualDisplay display;
    // After the script, bash takes the program as $0 and the rest as $@. With exec the game
    // replaces the shell, so terminate reaches the game itself. The limit is 100 times 1024, or
    // 102400 bytes.
    ChildProcess game(
        {"bash", "-c", "ulimit -f 100 && exec \"$0\" \"$@\"", program, "--data-dir", data.path()});
    Rect window;
    ASSERT_TRUE(eventually([&] { return !(window = display.gameWindow()).isEmpty(); })) << game.errors();
    const auto showsNoSpace = [&] {
        int alike = 0;
        for (int step = 0; step < 100; ++step) { // a grid over the pop-up and round it
            const Point point{100.0 + step % 10 * 60, 200.0 + step / 10 * 60};
            alike += areAlike(display.pixel(Point{window.x, window.y} + point * (window.width / 768)),
                              expected.at(static_cast<int>(point.x), static_cast<int>(point.y)));
        }
        return alike > 90;
    };
    EXPECT_TRUE(eventually(showsNoSpace));
    EXPECT_EQ(game.terminate(), 0);
    EXPECT_EQ(game.errors(), "");
    // A failed write must leave neither a half-written draft nor a save file behind.
    EXPECT_EQ(draftsIn(data.path()), std::vector<fs::path>{});
    EXPECT_FALSE(fs::exists(data.path() / "ShopInfoDataSecret.json"));
}

} // namespace
} // namespace zorvane
