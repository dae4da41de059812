// The cloud copy through the whole game, over real HTTP.
#include "backend/backend.hpp"
#include "platform/http.hpp"
#include "services/backendless_adapter.hpp"
#include "shell/top_bar.hpp"
#include "support/game_test.hpp"
#include "support/stub_server.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace zorvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Plays the game against a backend in two ways: playOn() runs devices one after another against a
// real Backend, and the other tests boot a single game against a StubServer.
class CloudCopy : public GameTest {
protected:
    // One run of the iOS edition on a device's folder, in a process of its own.
    void playOn(const std::string& device, const std::function<void()>& play) {
        // The parent just waits. A run's global state ends with the child, so the next run starts
        // from what is on disk, as after a real restart. A crash or a failed check in the child
        // gives a status other than 0.
        if (const pid_t child = fork(); child != 0) {
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_EQ(status, 0) << device;
            return;
        }
        // Each run starts its own backend on the same cloud folder, and that is how progress
        // passes from one run to the next.
        const Backend cloud({.dataDirectory = folder.path() / "cloud", .songsDirectory = {}});
        fs::create_directory(folder.path() / device);
        // A device's second run already has its settings, and without skip_existing the copy would
        // throw.
        fs::copy(folder.path() / "cloud/settings.json", folder.path() / device,
                 fs::copy_options::skip_existing);
        // An exception must not leave this function in the child, or the child would carry on with
        // the rest of the parent's test.
        EXPECT_NO_THROW({
            boot({.game = {
                      .dataDirectory = folder.path() / device, .os = "iPhone", .backend = cloud.address()}});
            settle();
            play();
        });
        game.reset();
        std::fflush(stdout);
        // _Exit runs no destructors, so the child does not delete the folder that the parent still
        // uses. For the same reason the game is closed and stdout flushed by hand first. The exit
        // code is 1 if a check failed.
        std::_Exit(HasFailure());
    }

    void settle() {
        game->perform([] { Http::drain(); });
    }

    void expectTheFirstDevicesProgress() {
        EXPECT_EQ(SharedInterface::getBestScore(MINIGAME_SWING), 42);
        EXPECT_EQ(SharedInterface::getSelectedItemName(HATS), "King Crown");
        EXPECT_TRUE(SharedInterface::hasSkaddle);
        EXPECT_EQ(TopBar::criticalIssueCount, 0);
        // A new game has 2000 credits, as the second device shows before it loads, and the first
        // device adds 700.
        run("expect credits == 2700 \n expect totalCoins == 2700");
    }

    TemporaryFolder folder;
};

TEST_F(CloudCopy, CarriesProgressToASecondDevice) {
    playOn("first", [&] {
        game->perform([&] {
            app().getCoins(700);
            SharedInterface::reportBestScore(MINIGAME_SWING, 42);
            SharedInterface::setHasSkaddle();
            app().shopManager->getProductForFree("King Crown");
            app().shopManager->selectProduct("King Crown");
        });
        // Leaving the game is what sends the copy up after these changes.
        run("deactivate");
    });

    fs::create_directory(folder.path() / "second");
    fs::copy(folder.path() / "first/game_service.json", folder.path() / "second"); // the same player
    playOn("second", [&] {
        run("tap settingsNotification \n until screen == 7 \n wait 60");
        EXPECT_EQ(app().topBar->infoBtn.currentFrame(), TopBar::CLOUD_ALERT);
        EXPECT_EQ(visibleOfType<TextField>(app().topBar->infoBtn).at(0)->text(), "!");
        // Declining must leave the device as it was, even after a further round of leaving and
        // returning. The next run has to offer the same record again.
        run("tap infoBtn \n wait 60 \n expect popup == Alert! \n tap btnNo \n wait 60 \n deactivate \n "
            "activate");
        run("expect credits == 2000");
    });
    playOn("second", [&] {
        run("tap settingsNotification \n until screen == 7 \n wait 60 \n tap infoBtn \n wait 60 \n tap "
            "btnYes");
        run("wait 1 \n expect popup == Downloading... \n until screen == 1");
        game->finishLoading();
        expectTheFirstDevicesProgress();
        EXPECT_EQ(app().backendless->status, BackendlessAdapter::STATUS_UPDATED);
    });
    // A third run on this device shows that the loaded progress was also stored there. The extra
    // coin makes the cloud copy 2701, newer than the first device's 2700.
    playOn("second", [&] {
        expectTheFirstDevicesProgress();
        game->perform([&] { app().getCoins(1); });
        run("deactivate");
    });
    // The newer record is held in loadedObj and not yet merged. If there is none, the 0 makes the
    // check fail without following a null pointer.
    playOn("first", [&] { EXPECT_EQ(app().loadedObj ? app().loadedObj->totalCoins : 0, 2701); });
}

TEST_F(CloudCopy, ABadBackendCostsNothing) {
    StubServer server;
    // Written before boot() so that the game finds the key when it starts.
    std::ofstream(folder.path() / "settings.json") << R"({"backendSecretKey": "key"})";
    server.answer({.status = 500});
    boot({.game = {.dataDirectory = folder.path(), .os = "iPhone", .backend = server.address()}});
    const std::string progress = CloudRecord::ofDevice("");

    for (const char* rubbish : {"", "<html>", R"({"totalObjects": 1, "data": [{"totalCoins": 99999}]})"}) {
        // Requests still under way get their answer before it is replaced, so each kind of rubbish
        // is really delivered.
        settle();
        server.answer({.body = rubbish});
        run("deactivate \n activate");
    }
    settle();
    server.answer({.delay = 30s});
    run("deactivate \n activate \n tap settingsNotification \n until screen == 7 \n wait 60");
    EXPECT_TRUE(Http::isBusy()); // the game has moved on without the answer

    EXPECT_FALSE(app().loadedObj);
    EXPECT_EQ(CloudRecord::ofDevice(""), progress);
    // Without one good lookup the game cannot know what the server holds, so nothing but reads may
    // have been sent.
    for (const StubServer::Asked& request : server.takeRequests()) {
        EXPECT_TRUE(request.line.starts_with("GET ")) << request.line;
    }
}

TEST_F(CloudCopy, AnUnreadableRecordIsNotCalledConnectedAndIsCopiedOnceItCanBeRead) {
    StubServer server;
    std::ofstream(folder.path() / "settings.json") << R"({"backendSecretKey": "key"})";
    boot({.game = {.dataDirectory = folder.path(), .os = "iPhone", .backend = server.address()}});
    // Taken from the running game, so the undamaged record ties with the device and is later
    // answered with an update.
    nlohmann::json record = nlohmann::json::parse(CloudRecord::ofDevice("p"));
    record["objectId"] = "A1";
    const auto hold = [&](const nlohmann::json& held) {
        server.answer({.body = nlohmann::json{{"totalObjects", 1}, {"data", {held}}}.dump()});
    };
    const auto infoSays = [&](const std::string& status) {
        run("tap infoBtn \n wait 60 \n expect popup == Info");
        // value() gives a line break as a backslash and an n, hence the doubled backslash.
        EXPECT_TRUE(game->value("text:window.msg").starts_with("Status: " + status + "\\nPlayer ID: "))
            << game->value("text:window.msg");
        // Closing the popup lets the next call open it again from the same screen.
        run("tap btnOk \n wait 60");
    };

    nlohmann::json damaged = record;
    damaged["awards"] = "[1,2]";
    hold(damaged);
    run("deactivate \n activate");
    settle();
    run("tap settingsNotification \n until screen == 7 \n wait 60");
    infoSays("Not connected!");
    // Taking the requests here also clears them, so the list further down starts with the good
    // record.
    for (const StubServer::Asked& request : server.takeRequests()) {
        EXPECT_TRUE(request.line.starts_with("GET ")) << request.line;
    }

    hold(record);
    run("deactivate \n activate");
    settle();
    std::vector<std::string> lines;
    for (const StubServer::Asked& request : server.takeRequests()) {
        lines.push_back(request.line.substr(0, request.line.find('?')));
    }
    // Once the record can be read, one lookup is followed by an update of that same record,
    // addressed by its objectId, and no second record is created.
    EXPECT_EQ(lines, (std::vector<std::string>{"GET /v1/data/Player", "PUT /v1/data/Player/A1"}));
    infoSays("Connected!");
}

} // namespace
} // namespace zorvane
