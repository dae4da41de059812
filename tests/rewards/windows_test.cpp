#include "platform/device.hpp"
#include "rewards/leaderboards_window.hpp"
#include "rewards/share_window.hpp"
#include "rewards/special_gift_window.hpp"
#include "rewards/surprise_window.hpp"
#include "shell/title_screen.hpp"
#include "shell/top_bar.hpp"
#include "state/shared_interface.hpp"
#include "support/game_test.hpp"

namespace zorvane {
namespace {

using RewardWindows = GameTest;

bool isUnlocked(AwardId id) {
    return std::ranges::find(SharedInterface::awards, id, &Award::id)->unlocked;
}

TEST_F(RewardWindows, AChestOpensAtItsThresholdAndIgnoresTapsWhileItBursts) {
    boot();
    run("grant stars 14 \n tap keyBtn \n expect text:prize1.button.starAmount == 15 \n tap prize1.button \n "
        "wait 30");
    EXPECT_FALSE(SharedInterface::hasShuffleButton());

    run("tap okBtn \n grant stars 1 \n tap keyBtn \n tap prize1.button \n wait 5 \n tap okBtn \n tap "
        "rightBtn");
    EXPECT_FALSE(SharedInterface::hasShuffleButton());
    run("deactivate \n wait 30 \n activate \n wait 10 \n expect text:prize2.button.starAmount == 30 \n tap "
        "okBtn");
    EXPECT_TRUE(SharedInterface::hasShuffleButton());
    EXPECT_TRUE(all<SurpriseWindow>().empty());
}

TEST_F(RewardWindows, EveryChestShowsAndPaysItsPrizeOnce) {
    boot();
    game->perform([] {
        for (Award& award : SharedInterface::awards) {
            award.unlocked = award.id != ACH_ALL_SURPRISES;
        }
    });
    run("tap keyBtn");
    for (int chest = 0; chest < TOTAL_CHESTS; ++chest) {
        EXPECT_FALSE(isUnlocked(ACH_ALL_SURPRISES));
        if (chest > 0 && chest % 9 == 0) {
            run("tap rightBtn");
        }
        const std::string tap = "tap prize" + std::to_string(chest % 9 + 1) + "\n wait 12 \n";
        run(tap + tap);
        EXPECT_EQ(SharedInterface::getAmountOfUnlockedSurprises(), chest + 1);
    }
    EXPECT_FALSE(the<SurpriseWindow>().window.child("rightBtn").visible);
    EXPECT_TRUE(isUnlocked(ACH_ALL_SURPRISES));
    run("expect credits == 132000 \n tap okBtn \n tap drumstickBtn");
}

TEST_F(RewardWindows, ASpecialGiftPaysOnceAndUsesUpItsNotice) {
    boot();
    const int ordinaryGifts = app().topBar->giftNum;
    const auto open = [&](const std::string& message) {
        game->perform([&] { app().pushNotification(NOTIFICATION_GIFT, SPECIAL_GIFT_TITLE, message); });
        run("tap giftNotification \n wait 40 \n tap btnOpen \n tap btnOpen \n wait 40");
        const std::string announcement = game->value("text:window.msg");
        run("tap okBtn");
        EXPECT_TRUE(all<SpecialGiftWindow>().empty());
        EXPECT_EQ(app().topBar->giftNum, ordinaryGifts);
        return announcement;
    };

    EXPECT_EQ(open("Dash up!"), "New Item: Dash up!");
    EXPECT_TRUE(Main::shopManager->findProduct("Dash up!").hasAcquired);
    open("1500 COINS!");
    run("expect credits == 3500 \n expect specialGiftsTotal == 2 \n grant all");

    const int drawn = std::stoi(open(""));
    EXPECT_TRUE(drawn >= 1000 && drawn <= 3000 && drawn % 10 == 0) << drawn;
    EXPECT_EQ(game->number("credits"), 3500 + drawn);
}

// The window opens over a title screen whose buttons are still rising; a tap closes it at once, but the
// picture waits for the buttons.
TEST_F(RewardWindows, TheTitleScreenIsSharedOnceItsButtonsHaveRisen) {
    boot();
    const auto picture = Device::current().documentsDirectory / "MyZorvane/MyZorvaneTemp.png";
    run("tap settingsNotification \n wait 40 \n tap option4 \n wait 5 \n tap fbBtn");
    EXPECT_TRUE(all<ShareWindow>().empty());
    const Clip& shopBtn = the<TitleScreen>().child("shopBtn");
    ASSERT_TRUE(game->until([&] { return std::filesystem::exists(picture); }, 60));
    const double whenShared = shopBtn.y;
    run("wait 60 \n expect text:shareSheet.title == Share your score!");
    EXPECT_EQ(shopBtn.y, whenShared) << "the picture caught the shop button on its way in";
}

TEST_F(RewardWindows, HairIsDyedButTheLastColoursWaitForTheirChest) {
    boot();
    game->perform([&] {
        Main::shopManager->getProductForFree("Jorund");
        Main::shopManager->selectProduct("Jorund");
        SharedInterface::setHasHairSpray();
        app().topBar->updateSpecialBtnVisibility();
    });
    run("tap sprayBtn \n tap color1");
    EXPECT_FALSE(isUnlocked(ACH_CHANGE_COLOR));
    run(R"(tap color3
           tap color8
           wait 20
           expect jorrsHairColor == 3
           expect text:title == Skunk Hair
           tap okBtn
           grant all
           tap sprayBtn
           tap color8
           expect jorrsHairColor == 8)");
    EXPECT_TRUE(isUnlocked(ACH_CHANGE_COLOR));
}

TEST_F(RewardWindows, TheGalleryPagesThroughThePlayersRecords) {
    boot();
    game->perform([] {
        SharedInterface::reportBestScore(MINIGAME_SWING, 42);
        SharedInterface::incrementChallengeScore(11);
        SharedInterface::totalCoins = 10999;
        for (const int tournament : {0, 1, 1, 1}) {
            SharedInterface::reportTournamentWin(tournament);
        }
    });
    run(R"(tap trophyBtn
           expect text:msg1 == 0\n42\n0\n0\n0\n0\n0\n0\n
           tap rightBtn
           tap rightBtn
           expect text:msg3 == 0\n1\n0\n0\n0\n0\n
           tap rightBtn
           expect text:msgCoin == 10K\n
           tap rightBtn
           tap rightBtn
           expect text:msg7 == 1/7\n0/16\n1/4\n1/3\n)");
    EXPECT_FALSE(isUnlocked(ACH_GALLERY));
    run(R"(tap rightBtn
           expect text:block1 == GOLDEN BRAIN
           expect text:amountBlock1 ==
           expect text:amountBlock2 == x3
           expect text:block3 == ???)");
    EXPECT_TRUE(isUnlocked(ACH_GALLERY));
    EXPECT_FALSE(the<LeaderboardsWindow>().window.child("rightBtn").visible);
    EXPECT_FALSE(the<LeaderboardsWindow>().window.child("gcButton").visible);
    run("tap leftBtn \n expect text:msg7 != \n tap okBtn");
    EXPECT_TRUE(all<LeaderboardsWindow>().empty());
}

TEST_F(RewardWindows, SharingLeavesTheSettingsAndPostsTheInvitation) {
    boot();
    run("tap settingsNotification \n until screen == 7 \n wait 20 \n tap option4 \n until screen == 1 \n tap "
        "fbBtn \n wait 60");
    EXPECT_TRUE(all<ShareWindow>().empty());
    EXPECT_NE(game->value("text:message").find("the best Zorvane game ever!"), std::string::npos);
}

} // namespace
} // namespace zorvane
