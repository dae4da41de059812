// The cloud copy and the song downloads against a backend that misbehaves on cue.
#include "platform/files.hpp"
#include "platform/full_disk.hpp"
#include "platform/settings.hpp"
#include "services/backendless_adapter.hpp"
#include "services/date_text.hpp"
#include "state/plain_host.hpp"
#include "support/stub_server.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace zorvane {
namespace {

using Json = nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;
namespace State = SharedInterface;

// Stands in for the game on the receiving side. Events go to notes in order of arrival, while the
// progress values keep just the latest fraction.
struct NotingHost final : ServiceHost {
    void onNewerSaveFound(const Ref<CloudRecord>&) override { notes.push_back("newer save"); }
    bool isDownloadWindowActive() const override { return hasWindow; }
    void showDownloadProgress(double fraction) override { windowProgress = fraction; }
    void playDownloadedSong(int song) override { notes.push_back("play " + std::to_string(song)); }
    void showSongRowProgress(int song, double fraction) override { rowProgress[song] = fraction; }
    void refreshSongList() override {}
    void onDownloadFail() override { notes.push_back("download failed"); }
    void onSaveFail() override { notes.push_back("save failed"); }
    void onTooManyRequests() override { notes.push_back("too many"); }

    std::vector<std::string> notes;
    // Tells the client whether the download window is open. The song test sets it to see the
    // newest download played and reported to the window.
    bool hasWindow = false;
    double windowProgress = 0;
    std::map<int, double> rowProgress;
};

// Sets up a device state, a stub server and a client for them. The client is declared last because
// it is built from the host and the state's folder, and so it is also destroyed first.
class BackendClient : public testing::Test {
protected:
    BackendClient() {
        State::init(state);
        // The client already exists when this runs, so the tests depend on it reading the address
        // and the key when it sends a request, not when it is built.
        Settings::current().backendUrl = server.address();
        Settings::current().backendSecretKey = "key";
    }

    // Waits for the outstanding requests and answers the request lines without their queries. The
    // requests are taken from the server, so the next call lists just what came after.
    std::vector<std::string> settle() {
        Http::drain();
        std::vector<std::string> lines;
        for (const StubServer::Asked& request : server.takeRequests()) {
            lines.push_back(request.line.substr(0, request.line.find('?')));
        }
        return lines;
    }

    static Json deviceRecord() { return Json::parse(CloudRecord::ofDevice("p")); }

    void hold(Json record) {
        // emplace leaves an objectId that is already there, so a test can hold a record with a bad
        // one.
        record.emplace("objectId", "A1");
        server.answer({.body = Json{{"totalObjects", 1}, {"data", {record}}}.dump()});
    }

    std::vector<std::filesystem::path> songs() const { return Files::list(state.storage.folder / "songs"); }

    PlainHost state;
    StubServer server;
    NotingHost host;
    Ref<BackendlessAdapter> client = make<BackendlessAdapter>(host, state.storage.folder);
    ShopManager& shop = ShopManager::getInstance();
};

constexpr const char* LOOKUP = "GET /v1/data/Player";
constexpr const char* UPDATE = "PUT /v1/data/Player/A1";

TEST_F(BackendClient, CreatesOneRecordHoweverManyLookupsOverlap) {
    client->sync();
    // No player has been named yet, so there is nothing to look up.
    EXPECT_THAT(settle(), IsEmpty());

    // One body serves two kinds of request: totalObjects 0 tells a lookup that there is no record,
    // and objectId is what the create request needs from its answer.
    server.answer({.body = R"({"totalObjects": 0, "objectId": "A1"})"});
    client->init("o'h &");
    client->sync();
    Http::drain();
    std::vector<StubServer::Asked> asked = server.takeRequests();
    // Two lookups and one create. Both lookups find nothing, yet the second must not create
    // another record.
    ASSERT_EQ(asked.size(), 3);
    // The quote is doubled for the where clause and then percent-encoded with the rest. A bare &
    // would end the query parameter early.
    EXPECT_EQ(asked[0].line, "GET /v1/data/Player?where=PlayerID%3D%27o%27%27h%20%26%27");
    EXPECT_EQ(asked[2].line, "POST /v1/data/Player");
    EXPECT_EQ(asked[2].headers["application-type"], "REST");
    // metadata is a string that itself holds JSON, so it is parsed a second time.
    const Json metadata = Json::parse(Json::parse(asked[2].body)["metadata"].get<std::string>());
    EXPECT_EQ(metadata.size(), 48); // the numbers and switches among the 58 saved fields

    client->sync();
    // The id from the create answer is known now, so the copy goes straight to that record without
    // a lookup.
    EXPECT_THAT(settle(), ElementsAre(UPDATE));
}

TEST_F(BackendClient, ATieKeepsTheDeviceCopyAndAFailedLookupIsRepeated) {
    server.answer({.status = 500});
    client->init("p");
    EXPECT_THAT(settle(), ElementsAre(LOOKUP));
    hold(deviceRecord());
    client->sync();
    // The held record equals the device's own, and on a tie the device's copy is sent up and the
    // player is not asked.
    EXPECT_THAT(settle(), ElementsAre(LOOKUP, UPDATE));
    EXPECT_THAT(host.notes, IsEmpty());
}

TEST_F(BackendClient, ANewerRecordWaitsForConsentAndKeepsTheBetterScores) {
    const auto bonusDate = LocalDate{2015, 3, 7, 18, 5, 9}.toDate();
    // Taken before the scores below are raised, so the record and the device differ in both
    // directions.
    Json record = deviceRecord();
    // The coin total makes this record the newer one. The name fromTheFuture is unknown and must
    // be passed over without spoiling the rest.
    record.update({{"totalCoins", 9000},
                   {"credits", 17},
                   {"metadata", R"({"giftsOpened": 2, "hasBeard": true, "fromTheFuture": [1]})"},
                   {"awards", "[1,1,1,0]"},
                   {"minigames", "[1,5,2,50]"},
                   {"challengeData", "[1,9]"},
                   {"surpriseData", R"([{"numStars": 999, "claimed": true}])"},
                   {"tournamentData", R"([{"hasAcquired": true, "hasWon": true, "wins": 3}])"},
                   {"lastBonusDate", DateText::write(bonusDate)},
                   {"shopInfo", "[[0,0,1,1]]"}});
    hold(record);
    // These bests are what the device has to keep. giftsOpened gets the same 8 but is no score, so
    // loading the record lowers it to 2.
    State::giftsOpened = State::minigames[0].best = State::minigames[2].best = State::challengeData[0] = 8;
    State::awards[2].unlocked = true;
    const int starsForChest = State::surpriseData[0].numStars;

    client->init("p");
    client->sync();
    // Both lookups find the newer record, but the host is told just once. From then on sync()
    // sends nothing, so the waiting record is not overwritten.
    EXPECT_THAT(settle(), ElementsAre(LOOKUP, LOOKUP));
    client->sync();
    EXPECT_THAT(settle(), IsEmpty());
    EXPECT_THAT(host.notes, ElementsAre("newer save"));
    EXPECT_EQ(State::giftsOpened, 8);

    client->loadPlayerData();
    EXPECT_EQ(std::tuple(State::totalCoins, shop.credits, State::giftsOpened), std::tuple(9000, 17, 2));
    EXPECT_TRUE(State::hasBeard);
    // The record pairs a game with its best, 1 with 5 and 2 with 50. Game 1 keeps the device's 8,
    // game 2 takes 50, and game 3, which the record does not mention, keeps 8.
    EXPECT_EQ(std::tuple(State::getBestScore(1), State::getBestScore(2), State::getBestScore(3)),
              std::tuple(8, 50, 8));
    EXPECT_EQ(std::tuple(State::challengeData[0], State::challengeData[1]), std::tuple(8, 9));
    // The awards list holds two flags for each award, unlocked and then claimed: 1,1 and 1,0. The
    // third award is not in the list, so the device's unlocked one is locked again.
    EXPECT_TRUE(State::awards[0].claimed && State::awards[1].unlocked && !State::awards[1].claimed);
    EXPECT_FALSE(State::awards[2].unlocked);
    // The claimed mark comes from the record, but the number of stars stays the device's own and
    // the 999 is ignored.
    EXPECT_EQ(State::surpriseData[0], (ChestRecord{starsForChest, true}));
    EXPECT_EQ(State::tournamentData[0].wins, 3);
    EXPECT_EQ(State::lastBonusDate, bonusDate);
    EXPECT_EQ(State::getSelectedItem(CHARACTERS), 1);
}

TEST_F(BackendClient, ARecordThatCannotBeReadIsNeitherMergedNorOverwritten) {
    const Json before = deviceRecord();
    // Each entry spoils one field of an otherwise good record: wrong type, out of range, broken
    // JSON or a day that does not exist. objectId becomes the last part of the update address, so
    // ".." must not pass. The list nested 50000 deep must be refused without exhausting the stack.
    const std::pair<const char*, Json> faults[]{
        {"credits", -1},
        {"credits", 1e30},
        {"credits", "5"},
        {"totalCoins", nullptr},
        {"objectId", ".."},
        {"metadata", "[]"},
        {"metadata", R"({"giftsOpened": 1, "jorrsHairColor": 99})"},
        {"metadata", R"({"hasMusic": 1})"},
        {"metadata", R"({"spinTimes": -4})"},
        {"metadata", R"({"awards": 1})"},
        {"awards", "[1,2]"},
        {"awards", std::string(50000, '[') + std::string(50000, ']')},
        {"minigames", "[7,10]"},
        {"challengeData", "[1.5]"},
        {"surpriseData", "[{}]"},
        {"tournamentData", "[{"},
        {"lastBonusDate", "Mon Feb 30 10:00:00 GMT+0000 2015"},
        {"shopInfo", "[[1,1],null]"},
    };
    // Two totals cover both ways of going wrong: with 0 a record taken as readable would be
    // overwritten by an update, and with 9000 it would be announced as a newer save.
    for (const int totalCoins : {0, 9000}) {
        for (const auto& [field, value] : faults) {
            Json record = before;
            record["totalCoins"] = totalCoins;
            record[field] = value;
            hold(record);
            client->init("p");
            EXPECT_THAT(settle(), ElementsAre(LOOKUP)) << field;
            // Loading is tried although nothing was offered, and the comparison at the end shows
            // that the device did not change.
            client->loadPlayerData();
        }
    }
    for (const char* rubbish : {"", "<html>", "null", "{}", R"({"totalObjects": 1, "data": []})"}) {
        server.answer({.body = rubbish});
        client->sync();
        EXPECT_THAT(settle(), ElementsAre(LOOKUP)) << rubbish;
    }
    EXPECT_THAT(host.notes, IsEmpty());
    EXPECT_EQ(deviceRecord(), before);
}

TEST(DateText, CarriesItsOffset) {
    // In a POSIX zone text a plus sign means west of Greenwich, so this is an offset of -0330.
    // tzset() makes the C library take it up.
    setenv("TZ", "XYZ+3:30", 1);
    tzset();
    const std::optional<Date> date = DateText::read("Sun Mar 8 01:05:09 GMT+0100 2015");
    // 01:05:09 at +0100 is 00:05:09 UTC, and three and a half hours less is 20:35:09 on the day
    // before.
    EXPECT_EQ(DateText::write(date.value()), "Sat Mar 7 20:35:09 GMT-0330 2015");
}

TEST_F(BackendClient, DownloadsFourSongsAtATimeAndPlaysTheNewest) {
    server.answer({.body = std::string(1000, 'x')});
    host.hasWindow = true;
    for (const char* id : {"Mus2", "Mus3", "Mus4", "Mus49"}) {
        EXPECT_TRUE(client->downloadSong(id));
    }
    // All four places are taken. Mus2 is refused because it is already on its way, and Mus5
    // because it would be the fifth; just one "too many" results from the two.
    EXPECT_FALSE(client->downloadSong("Mus2"));
    EXPECT_FALSE(client->downloadSong("Mus5"));
    EXPECT_THAT(settle(), testing::Contains("GET /my-zorvane/v1/files/media/Mus49.mp3"));
    // Song numbers are one less than the number in the name, so Mus49 is song 48. It is the last
    // one asked for, and so the one that plays.
    EXPECT_THAT(host.notes, ElementsAre("too many", "play 48"));
    EXPECT_EQ(host.windowProgress, 1);
    // The newest song reports to the window and the other three to their rows, so 48 has no entry
    // here.
    EXPECT_EQ(host.rowProgress, (std::map<int, double>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(songs().size(), 4);
    EXPECT_FALSE(client->downloadSong("Mus2"));

    // Forgets what the downloads may have granted, so that the checks below see the effect of
    // deleting alone. Deleting a song that is not there earns nothing.
    state.granted.clear();
    client->deleteSong("Mus5");
    EXPECT_THAT(state.granted, IsEmpty());
    client->deleteSong("Mus2");
    EXPECT_THAT(state.granted, ElementsAre(ACH_REMOVE_SONG));
    EXPECT_EQ(client->downloadingProducts.size(), 3);
    EXPECT_TRUE(client->downloadSong("Mus2"));
}

TEST_F(BackendClient, AFailedDownloadLeavesNoSong) {
    const std::string song(5000, 'x');
    for (const StubServer::Answer& answer :
         {StubServer::Answer{404, song}, {200, song.substr(0, 999)}, {200, "\n<html>" + song}}) {
        server.answer(answer);
        EXPECT_TRUE(client->downloadSong("Mus2"));
        settle();
        EXPECT_THAT(std::exchange(host.notes, {}), ElementsAre("download failed"));
        EXPECT_THAT(client->downloadingProducts, IsEmpty());
    }
    server.answer({.body = song});
    {
        // The disk has to stay full until settle() has finished, since the song is written when
        // its answer comes in. The download itself succeeds, which is why the host hears "save
        // failed" here.
        const FullDisk full;
        client->downloadSong("Mus2");
        settle();
    }
    EXPECT_THAT(host.notes, ElementsAre("save failed"));
    // No loader, list entry or file may be left behind, or the song would count as present or
    // under way.
    EXPECT_FALSE(client->findLoader("Mus2"));
    EXPECT_THAT(client->downloadingProducts, IsEmpty());
    EXPECT_THAT(songs(), IsEmpty());
    EXPECT_THAT(state.granted, testing::Not(testing::Contains(ACH_DOWNLOAD_SONG)));
}

TEST_F(BackendClient, OnlyATrackNameReachesAPathOrAnAddress) {
    // This is where songs/../Mus2.mp3 leads, so the last name in the list would reach this file if
    // it were used as a path. The songs folder must exist for such a path to resolve.
    const std::filesystem::path outside = state.storage.folder / "Mus2.mp3";
    std::filesystem::create_directory(state.storage.folder / "songs");
    ASSERT_TRUE(Files::replace(outside, "keep"));
    // Accepted names are Mus and a number without leading zeros. 49 still passes in the download
    // test, while 0 and 50 are refused here.
    for (const char* id : {"", "Mus", "Mus0", "Mus02", "Mus50", "Mus2?", "../Mus2"}) {
        EXPECT_FALSE(client->downloadSong(id)) << id;
        client->deleteSong(id);
    }
    EXPECT_THAT(settle(), IsEmpty());
    EXPECT_EQ(Files::read(outside), "keep");
}

} // namespace
} // namespace zorvane
