/*
 * Takes a song from purchase through download and playing to deletion, and through the ways a
 * download can fail. `startDownload()` returns with the download of Mus2 just begun, and it
 * completes during a later `wait()`, so a test can cancel the window or fill the disk in between.
 * Tests that need the real files ask `isServed()` and skip themselves when the build has none.
 */
#include "platform/audio.hpp"
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "platform/full_disk.hpp"
#include "services/backendless_adapter.hpp"
#include "shell/sound_manager.hpp"
#include "shop/download_window.hpp"
#include "shop/shop_fixture.hpp"
#include "state/song_titles.hpp"
#include "support/stub_server.hpp"

namespace zorvane {
namespace {

class Songs : public ShopFixture {
protected:
    // Buys the second song and taps its download button.
    void startDownload(const DriveOptions& options = {}) {
        boot(options).grantCoins(100);
        enterShop();
        open(SONGS);
        tapRow(1);
        EXPECT_TRUE(row(1).offersDownload());
        tapRow(1);
    }

    // Looks for one file only. The test that goes through every song takes it as a sign that all
    // of them are there.
    static bool isServed() {
        return std::filesystem::exists(Device::current().applicationDirectory / "Songs/Mus2.mp3");
    }
};

TEST_F(Songs, ASongIsDownloadedPlayedAndDeleted) {
    startDownload();
    if (!isServed()) {
        GTEST_SKIP() << "built without ZORVANE_ALL_SONGS";
    }
    run("expect text:window.label == Updating Song: Disco Dinosaur. \n wait 2");
    // The window closes by itself, and the song is selected and playing without another tap.
    EXPECT_TRUE(all<DownloadWindow>().empty());
    EXPECT_TRUE(product(SONGS, 1).hasSelected);
    EXPECT_EQ(Audio::playingMusic().value().name, "Mus2");
    // The first song cannot be deleted, which is why it can take over from a deleted one.
    EXPECT_FALSE(row(0).btnDelete.visible);

    tapAndSettle("btnDelete");
    EXPECT_EQ(game->value("popup"), "Delete Song");
    tapAndSettle("btnNo");
    EXPECT_TRUE(Main::soundManager->isSongAvailable("Mus2"));
    tapAndSettle("btnDelete");
    tapAndSettle("btnGo");
    EXPECT_FALSE(Main::soundManager->isSongAvailable("Mus2"));
    EXPECT_TRUE(row(1).offersDownload());
    EXPECT_FALSE(row(1).btnDelete.visible);

    // The deleted song was the selected one: the first song takes over, and nothing is fetched unasked.
    EXPECT_TRUE(product(SONGS, 0).hasSelected);
    EXPECT_EQ(row(0).btn.child("btnSelect").currentFrame(), 2);
    // `value_or` turns silence into an empty name, so the comparison fails with a message where
    // `value()` would throw.
    EXPECT_EQ(Audio::playingMusic().value_or(Audio::Playing{}).name, "Mus1");
    run("deactivate \n wait 30 \n activate \n wait 60");
    EXPECT_FALSE(app().backendless->findLoader("Mus2"));
    EXPECT_FALSE(Main::soundManager->isSongAvailable("Mus2"));
    EXPECT_TRUE(row(1).offersDownload());
    EXPECT_EQ(Audio::playingMusic().value_or(Audio::Playing{}).name, "Mus1");
}

TEST_F(Songs, EverySongCanBeBoughtDownloadedAndPlayed) {
    boot().grantCoins(10'000'000);
    if (!isServed()) {
        GTEST_SKIP() << "built without ZORVANE_ALL_SONGS";
    }
    for (const Product& song : ShopManager::getInstance().categories.at(SONGS).productVector) {
        if (song.price < 0) { // a prize, which no coins can buy
            ShopManager::getInstance().getProductForFree(song.label);
        }
    }
    enterShop();
    open(SONGS);
    // Starts at the second song, because the first is there without a download. Tracks are
    // numbered from one, so index 1 is Mus2.
    for (int index = 1; index < std::ssize(SONG_TITLES); ++index) {
        const std::string track = "Mus" + std::to_string(index + 1);
        SCOPED_TRACE(track);
        // The prizes are owned already. A tap meant to buy one would start its download instead
        // and upset the next check.
        if (!product(SONGS, index).hasAcquired) {
            tapRow(index);
            ASSERT_TRUE(product(SONGS, index).hasAcquired);
        }
        ASSERT_TRUE(row(index).offersDownload());
        tapRow(index);
        game->wait(2);
        EXPECT_EQ(Audio::playingMusic().value_or(Audio::Playing{}).name, track);
        EXPECT_TRUE(product(SONGS, index).hasSelected);
        const auto served = Files::read(Device::current().applicationDirectory / "Songs" / (track + ".mp3"));
        // The saved copy has to match the served file byte for byte.
        EXPECT_EQ(Files::read(Main::getLocalStorageDirectory() / "songs" / (track + ".mp3")), served.value());
        game->wait(SETTLE_TICKS);
    }
}

TEST_F(Songs, ACancelledWindowLeavesTheDownloadToItsRow) {
    startDownload();
    if (!isServed()) {
        GTEST_SKIP() << "built without ZORVANE_ALL_SONGS";
    }
    // Progress is reported by hand, so the window can be checked at exactly half without depending
    // on how the bytes arrive.
    app().showDownloadProgress(0.5);
    EXPECT_EQ(game->value("text:percentage"), "50%");
    EXPECT_NEAR(findVisible("progressbar")->width(), 270, 2);

    game->tap("cancelBtn");
    EXPECT_EQ(row(1).btn.text("label").text(), "...");
    // The percentage is rounded and not cut off: 0.756 shows as 76%.
    app().showSongRowProgress(1, 0.756);
    EXPECT_EQ(row(1).btn.text("label").text(), "76%");
    // Cancelling only closes the window. The download still finishes, but unlike one whose window
    // stays open it does not select the song.
    game->wait(2);
    EXPECT_EQ(row(1).face(), ShopItem::SELECT);
    EXPECT_FALSE(product(SONGS, 1).hasSelected);
}

TEST_F(Songs, AFailedDownloadSaysSoAndCanBeTriedAgain) {
    startDownload({.game = {.backend = DEAD_ADDRESS}});
    run("until popup == Error! \n wait 60 \n tap btnOk");
    EXPECT_TRUE(all<DownloadWindow>().empty());
    EXPECT_TRUE(row(1).offersDownload());
}

TEST_F(Songs, ASongThatCannotBeSavedSaysSoAndLeavesNoFile) {
    startDownload();
    if (!isServed()) {
        GTEST_SKIP() << "built without ZORVANE_ALL_SONGS";
    }
    {
        // Made after the download has begun and kept through the two ticks in which it ends, so it
        // is the saving that fails and not the start.
        const FullDisk fullDisk;
        game->wait(2);
    }
    EXPECT_EQ(game->value("popup"), "Not enough space!");
    EXPECT_TRUE(all<DownloadWindow>().empty());
    EXPECT_FALSE(Main::soundManager->isSongAvailable("Mus2"));
    EXPECT_FALSE(hasStar(ACH_DOWNLOAD_SONG));

    // Nothing is under way any more, so the row offers the song again, and once there is room it comes.
    tapAndSettle("btnOk");
    ASSERT_TRUE(row(1).offersDownload());
    tapRow(1);
    game->wait(2);
    EXPECT_TRUE(Main::soundManager->isSongAvailable("Mus2"));
    EXPECT_EQ(row(1).face(), ShopItem::SELECT);
}

TEST_F(Songs, AFifthDownloadHasToWait) {
    boot().grantCoins(100);
    enterShop();
    open(SONGS);
    // One tap only buys the song. The four downloads below go straight to the adapter, so the next
    // tap on this row asks for the fifth.
    tapRow(1);
    for (const char* track : {"Mus3", "Mus4", "Mus5", "Mus6"}) {
        app().backendless->downloadSong(track);
    }
    tapRow(1);
    EXPECT_EQ(game->value("popup"), "Simmer down!");
    EXPECT_TRUE(all<DownloadWindow>().empty());
    // The refused download was never begun, so the row must not show progress.
    EXPECT_TRUE(row(1).offersDownload());
}

TEST_F(Songs, TheShuffleButtonNamesTheSongOnABanner) {
    boot().grantAll();
    game->wait(SETTLE_TICKS);
    tapAndSettle("playBtn");
    // The button that opens the preview in the shop shuffles the songs here. The banner is a
    // `ShopItem`, so after the longer wait none may be left.
    run("tap topBar.infoBtn \n wait 40 \n expect text:itemname == Pancake Rocket \n wait 120");
    EXPECT_TRUE(all<ShopItem>().empty());
}

} // namespace
} // namespace zorvane
