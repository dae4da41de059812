// Moving between screens, and that no interruption leaves the player without a way on.
#include "platform/audio.hpp"
#include "runtime/tween.hpp"
#include "services/ads/ad_manager.hpp"
#include "shell/screen_template.hpp"
#include "shell/toast_feedback.hpp"
#include "shell/top_bar.hpp"
#include "state/ids.hpp"
#include "state/shared_interface.hpp"
#include "support/game_test.hpp"
#include "toolkit/dyn_event.hpp"

namespace zorvane {
namespace {

class Navigation : public GameTest {
protected:
    // Without advertising, which would cover the buttons at random.
    void start(const DriveOptions& options = {}) { boot(options).application().ads->networks = {}; }
};

TEST_F(Navigation, ARoundTripLeavesNothingBehind) {
    start();
    // A trip ends on the title screen where it began, so the second starts from the same state.
    // The first sets the baseline, so what is made once and kept does not count as left behind;
    // only growth from trip to trip fails.
    const auto roundTrip = [&] {
        const WeakRef<ScreenTemplate> title = app().getSelectedScreen();
        run(R"(tap playBtn
               wait 40
               tap opt2
               expect popup == Challenges
               wait 40
               tap btnOk
               tap opt1
               wait 80
               tap game1
               wait 1)");
        // The weak reference empties when the title screen is destroyed, so this fails if
        // something still holds that screen after the player has moved on.
        EXPECT_FALSE(title);
        run("until screen == 8 \n wait 40 \n tap pauseBtn \n wait 20 \n tap btnQuit \n wait 120");
        for (const ScreenId next : {Main::GAME_MENU, Main::TITLE_SCREEN}) {
            run("tap backBtn \n wait 120");
            EXPECT_EQ(screenId(), next);
        }
        return std::pair(game->number("objects"), DynEvent::count());
    };
    const auto first = roundTrip();
    EXPECT_EQ(roundTrip(), first);
}

TEST_F(Navigation, NoGameLeavesAnythingBehind) {
    start();
    // Each launch replaces the game before it while that is still running, so the cleanup is
    // tested without a proper quit; only the last game is left through handleQuit. The ids run
    // from 1 up to and including the totals.
    const auto playEverything = [&] {
        for (int id = 1; id <= TOTAL_MINIGAMES; ++id) {
            run("launch minigame " + std::to_string(id) + "\n tap 384 700 \n wait 20");
        }
        for (int id = 1; id <= TOTAL_CHALLENGES; ++id) {
            run("launch challenge " + std::to_string(id) + "\n wait 120 \n tap btnStart \n wait 60");
        }
        game->perform([&] { app().handleQuit(); });
        game->wait(600);
        return game->number("objects");
    };
    const double first = playEverything();
    EXPECT_EQ(playEverything(), first);
}

TEST_F(Navigation, TheLatestTargetWinsWhileAScreenIsLeaving) {
    start();
    // Going back from screen 9 has begun but not finished after 3 ticks, so the settings tap
    // replaces the title as the target and screen 7 comes up instead of 1.
    run(R"(tap playBtn
           wait 40
           tap backBtn
           wait 3
           expect screen == 9
           tap settingsNotification
           wait 60
           expect screen == 7
           tap backBtn
           tap settingsNotification  # ignored while the title screen is building
           expect screen == 1)");
}

TEST_F(Navigation, LeavingAMenuDoesNotStrandTheTopBar) {
    start();
    game->launchMinigame(MINIGAME_GLIDROW);
    game->perform([&] { app().handleQuit(); });
    // Five ticks are too few for the quit to settle, so the next request arrives while the first
    // is under way. The bar must still end up visible and at its resting height.
    game->wait(5);
    game->perform([&] { app().navigateTo(Main::SETTINGS_SCREEN); });
    game->wait(40);
    EXPECT_TRUE(app().topBar->visible);
    EXPECT_EQ(app().topBar->y, app().topBar->iniY);
}

TEST_F(Navigation, PopUpsToastsAndTheTopBarOutliveAStopOfEverything) {
    start();
    app().showCustomAlert("Hello", "there");
    app().showPetFeedback(ToastFeedback::ORUVEL, "Found");
    game->wait(10);
    // Both calls come while the alert and the toast are up. The toast must still leave within 150
    // ticks and the alert's button must still answer.
    DynEvent::stopAllEventListeners();
    Tween::killAll();
    game->wait(150);
    EXPECT_TRUE(all<ToastFeedback>().empty());
    run("tap btnOk \n expect popup == \n tap settingsNotification \n expect screen == 7");
}

TEST_F(Navigation, LosingFocusHoldsEverythingAndLosesNothing) {
    start();
    // The move back to the title is under way when focus goes. Sixty ticks later the screen is
    // still 9, and the same move is completed after the return, with no second tap.
    run("tap playBtn \n wait 40 \n tap backBtn \n deactivate \n wait 60 \n expect screen == 9");
    EXPECT_FALSE(Audio::playingMusic());
    run("activate \n wait 80 \n expect screen == 1");
    EXPECT_TRUE(Audio::playingMusic());

    // A finger lifted meanwhile neither confirms its entry nor keeps it selected.
    run(R"(tap settingsNotification
           down 1 384 348
           deactivate
           up 1
           activate
           tap option2
           expect hasMusic == false
           expect sfxVolume == 1)");
}

TEST_F(Navigation, TheBonusOpensWhenItsHourIsUp) {
    start();
    run("tap playBtn \n wait 5 \n expect text:timer ==");
    // The countdown starts at an hour, 3600 seconds, and the clock command takes 3590 of them,
    // leaving about ten. Waiting for the text 00:00:05 absorbs the time that the taps and waits
    // use up.
    SharedInterface::setBonusDate();
    run(R"(tap backBtn
           wait 80
           clock 3590
           tap playBtn
           until text:timer == 00:00:05
           tap opt3
           expect popup == Bonus
           wait 300
           expect text:timer ==)");
}

TEST_F(Navigation, ADoubleTapLeavesAnEntryAtItsSize) {
    start();
    // Music starts on, so the first tap turns it off. The second touch lands 6 ticks later, while
    // the entry may still be changing size, and turns it on again: hasMusic == true proves that
    // both counted.
    run("tap settingsNotification \n wait 40 \n tap option2 \n wait 6");
    run("down 1 384 480 \n wait 10 \n up 1 \n wait 40 \n expect hasMusic == true");
    EXPECT_DOUBLE_EQ(app().getSelectedScreen()->child("settingsTab.option2").scaleX, 1);
}

TEST_F(Navigation, OnADesktopTheTopBarIsAtTheTopWhateverScreenWasAskedFor) {
    // At a width of 768 this screen is about 1365 high, more than the 1024 of a 3:4 screen, so the
    // bar is compared with the top of the view and not with zero.
    start({.game = {.os = "Windows", .screenWidth = 1080, .screenHeight = 1920}});
    EXPECT_NEAR(stage().view().y, app().topBar->y, 0.5);
}

TEST_F(Navigation, OutsideTextIsNotMarkUp) {
    start({.game = {.os = "iPhone"}});
    // If this were read as markup, the tags would vanish and &amp; would become a bare ampersand.
    // The text must come out character for character.
    Memory::setText("playerID", "<b>Me</b> &amp; you");
    run("tap settingsNotification \n tap infoBtn");
    EXPECT_TRUE(game->value("text:window.msg").ends_with("Player ID: <b>Me</b> &amp; you"));
}

} // namespace
} // namespace zorvane
