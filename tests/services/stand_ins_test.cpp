// Advertising, the game service, sharing and reminders, through the whole game.
#include "platform/desktop.hpp"
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "platform/full_disk.hpp"
#include "platform/http.hpp"
#include "runtime/tween.hpp"
#include "services/services.hpp"
#include "services/stand_ins/reminder_schedule.hpp"
#include "shell/top_bar.hpp"
#include "support/game_test.hpp"
#include "support/stub_server.hpp"
#include "toolkit/dyn_event.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace zorvane {
namespace {

using Json = nlohmann::json;
using testing::ElementsAre;
using testing::Key;

// Parses the file anew on each call, so a check sees what has reached the disk and not what the
// game holds in memory. A file that cannot be read makes `value()` throw, which fails the test.
Json storedByGameService() {
    return Json::parse(Files::read(Device::current().storageDirectory / "game_service.json").value());
}

class RewardedVideo : public GameTest, public testing::WithParamInterface<AdManager::Network> {};

TEST_P(RewardedVideo, PaysOnceWhenWatchedToItsEndAndNotWhenClosedEarly) {
    boot({.game = {.os = "iPhone"}});
    // Only the slot under test keeps its network, so the video that plays has to come from that
    // one.
    for (int slot = 0; slot < AdManager::NETWORK_COUNT; ++slot) {
        if (slot != GetParam()) {
            app().ads->networks[slot] = nullptr;
        }
    }
    const auto startVideo = [&] {
        app().ads->checkRewardedVideo();
        game->wait(1);
        game->perform([&] { app().showVideoDialog(); });
        run("wait 60 \n tap btnYes \n wait 1 \n expect text:adVideo.countdown == 5");
    };

    startVideo();
    // The countdown still stands at 1 when the video is closed, so it was not watched to its end:
    // the 2000 credits and the count of 0 must hold, even after a further 400.
    run("wait 290 \n expect text:adVideo.countdown == 1 \n tap adVideo.btnClose \n wait 400");
    run("expect credits == 2000 \n expect videosWatched == 0 \n expect popup ==");

    startVideo();
    // The 400 spent deactivated must not count towards the video. The reward only comes after
    // another 300 once the game is active again, and it is paid once: 2000 + 250 = 2250.
    run("deactivate \n wait 400 \n expect credits == 2000 \n activate");
    run("wait 300 \n expect popup == YAY! \n wait 400 \n expect credits == 2250 \n expect videosWatched == "
        "1");
    EXPECT_EQ(stage().overlay().numChildren(), 0);
}

// The network's name becomes part of the test's name, so `getNetworkName()` has to return a
// different name for each network, made of letters, digits and underscores only; GoogleTest
// accepts no others.
INSTANTIATE_TEST_SUITE_P(, RewardedVideo,
                         testing::Values(AdManager::CHARTBOOST, AdManager::VUNGLE, AdManager::ADCOLONY),
                         [](const auto& info) { return AdManager::getNetworkName(info.param); });

using StandIns = GameTest;

TEST_F(StandIns, InterstitialsKeepTheirPaceShieldTheGameAndCanAlwaysBeClosed) {
    boot();
    for (int shown = 0; shown < 9; ++shown) {
        int steps = 0;
        // `steps` ends as the number of triggers the card needed, because `++steps` is not reached
        // once the card is visible. The bound of 20 turns an advert that never comes into a failed
        // expectation instead of an endless loop.
        while (!findVisible("adCard") && ++steps < 20) {
            game->perform([&] { app().onAdTriggered(); });
            game->wait(1);
        }
        EXPECT_THAT(steps, testing::AnyOf(7, 8, 9)); // for a player of few stars

        // The gift button lies under the card. If the tap got through to it, a popup would be open
        // by now.
        run("tap giftNotification \n wait 30 \n expect popup ==");
        // The ninth advert has to close even when no event listener and no tween is left to help
        // it. As 8 is even, `closeAdverts()` is what closes it.
        if (shown == 8) {
            game->perform(DynEvent::stopAllEventListeners);
            game->perform(Tween::killAll);
        }
        shown % 2 == 0 ? game->closeAdverts() : game->tap("adCard.btnContinue");
        ASSERT_EQ(stage().overlay().numChildren(), 0);
    }
    // Nine adverts in turn make three for each of the first three networks, and none for the last
    // two.
    EXPECT_THAT(app().ads->showTime, ElementsAre(3, 3, 3, 0, 0));
}

TEST_F(StandIns, ScoresReachTheirBoardsWhichKeepTheBest) {
    boot({.game = {.os = "iPhone"}});
    // The 7 is reported after the 31 and must not replace it. The 2005 on the second board is the
    // 2000 a new game begins with plus the 5 got here, and the single challenge point is the 1 on
    // the fourth board.
    game->perform([&] {
        app().getCoins(5);
        app().targetMinigame = MINIGAME_SWING;
        app().reportNewScore(31);
        app().reportNewScore(7);
        SharedInterface::incrementChallengeScore(CHALLENGE_BUMPERS_CARS - 1);
        app().handleLeaderboards();
    });
    run("expect text:row3.value == 31 \n tap btnNext \n expect text:row3.value == 2005");
    run("tap btnNext \n tap btnNext \n expect text:row7.value == 1 \n tap listWindow.btnOk \n wait 1");
    EXPECT_EQ(storedByGameService()["scores"]["zorvaneBumperCars"], 1);
    EXPECT_EQ(storedByGameService()["playerID"], Memory::getText("playerID"));
}

TEST_F(StandIns, TheFiveAchievementsAreSentOnceAndOnlyWhileSignedIn) {
    boot();
    app().leaderboards->isAuthenticated = false;
    game->grantStars(76);
    game->perform([&] { app().getAward(ACH_OFFER); });
    // A missing key passes as well as an empty list: `operator[]` adds a null for it, and the size
    // of a null is 0.
    EXPECT_EQ(storedByGameService()["achievements"].size(), 0);

    app().leaderboards->isAuthenticated = true;
    Memory::setFlag("LocalAchievement02", true); // as sent in an earlier run
    // One award after signing in sends four achievements, so those earned while signed out are
    // caught up. The second is left out because its flag says it has been sent.
    game->perform([&] { app().getAward(ACH_GALLERY); });
    EXPECT_EQ(storedByGameService()["achievements"],
              Json({"LocalAchievement01", "LocalAchievement03", "LocalAchievement04", "LocalAchievement05"}));
    EXPECT_TRUE(Memory::getFlag("LocalAchievement05"));
}

TEST_F(StandIns, WithoutANetworkTheAndroidEditionStaysSignedOutAndSaysSo) {
    boot({.game = {.backend = DEAD_ADDRESS}});
    game->perform([] { Http::drain(); });
    game->wait(1);
    game->perform([&] { app().handleLeaderboards(); });
    run("expect text:nativeAlert.message == Failed to authenticate, try again later. \n tap "
        "nativeAlert.btnOk");
    EXPECT_EQ(stage().overlay().numChildren(), 0);
}

// The share sheet is handed a JPEG and told so, though the Android edition's file is named as a PNG.
TEST_F(StandIns, AShareWritesItsJpegOrSaysThatItCouldNot) {
    std::string clipboard;
    Desktop::current().copyText = [&](const std::string& text) { return !(clipboard = text).empty(); };
    boot();
    {
        // The disk is full only while this object lives. The block ends before the next share,
        // which therefore finds room.
        const FullDisk full;
        game->perform([&] { app().shareOnFacebook(); });
    }
    run("expect text:nativeAlert.message == Couldn't process your request. \n tap nativeAlert.btnOk");

    game->perform([&] { app().shareOnFacebook(); });
    const std::filesystem::path picture = game->value("text:shareSheet.path");
    EXPECT_EQ(picture, Device::current().documentsDirectory / "MyZorvane/MyZorvaneTemp.png");
    EXPECT_TRUE(Files::read(picture).value().starts_with("\xFF\xD8\xFF"));
    EXPECT_EQ(game->value("text:shareSheet.type"), "image/jpeg");
    EXPECT_EQ(clipboard, "Play My Zorvane - the best Zorvane game ever!  https://zorvane.example/android");
    run("tap shareSheet.btnOk");

    game->perform([&] { app().shareOnTwitter(); });
    run("expect text:nativeAlert.message == Twitter not installed.");
}

TEST_F(StandIns, OnlyWebAddressesAndTheProfileLinkAreOpened) {
    std::vector<std::string> opened;
    Desktop::current().browse = [&](const std::string& address) { opened.push_back(address); };
    boot();
    // None of these may reach `browse`. The last begins like a web address, but a space and a
    // second word follow.
    for (const char* address : {"", "file:///etc/passwd", "--help", "https://a.example/ --new-window"}) {
        Desktop::current().open(address);
    }
    // The `&` has to arrive as `%26`, or it would end the user name and begin another parameter.
    game->perform([&] { app().sharer->openInstagramPageWithoutPrompt("a&b"); });
    // The store link asks first. Only the second answer opens it, so its address is expected once.
    for (const char* answer : {"btnNo", "btnYes"}) {
        game->perform([&] { app().sharer->openStoreUrl(true); });
        game->tap(answer);
    }
    EXPECT_THAT(opened, ElementsAre("instagram://user?username=a%26b", "https://zorvane.example/android"));
}

TEST_F(StandIns, RemindersAreScheduledAtTheStartAndFireOnce) {
    std::vector<std::string> fired;
    Desktop::current().notify = [&](const std::string&, const std::string& title) { fired.push_back(title); };
    boot();
    // A new schedule is built from the file each time, so this compares what was stored and not
    // what the running game remembers.
    const auto stored = [] {
        return make<ReminderSchedule>(Device::current().storageDirectory / "reminders.json")->pending();
    };
    EXPECT_THAT(stored(), ElementsAre(Key(1), Key(2), Key(3), Key(4), Key(6), Key(7), Key(10)));

    // Both use id 5, which the start leaves free, so the second takes the place of the first. At
    // 3800 the first would have been due since 60 while the second waits for 3900, hence nothing
    // may have fired yet.
    app().notificationManager->displayNotification("replaced", "", 5, 60);
    app().notificationManager->displayNotification("wheel", "", 5, 3900);
    run("clock 3800 \n wait 120");
    EXPECT_THAT(fired, ElementsAre());
    run("clock 39600 \n wait 180");
    EXPECT_THAT(fired, ElementsAre("wheel", testing::StartsWith("Looking for skaddle?")));

    // Scheduling again has to drop reminder 10 once its pet is found. With everything granted the
    // id returns, now with a title about Oruvel.
    SharedInterface::hasSkaddle = true;
    app().notificationManager->scheduleStartUpReminders();
    EXPECT_FALSE(stored().contains(10));
    game->grantAll();
    app().notificationManager->scheduleStartUpReminders();
    EXPECT_THAT(stored().at(10).title, testing::StartsWith("Looking for Oruvel?"));
}

} // namespace
} // namespace zorvane
