#include "backend/backend.hpp"

#include "drive/temporary_folder.hpp"
#include "platform/clock.hpp"
#include "support/fetch.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace zorvane {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class LocalBackend : public testing::Test {
protected:
    LocalBackend() { restart(); }

    void restart() {
        backend.reset();
        backend.emplace(Backend::Options{.dataDirectory = folder.path(),
                                         .songsDirectory = folder.path(),
                                         .now = [] { return LocalDate{2024, 3, 5, 7, 8, 9}.toDate(); }});
    }

    Http::Request request(const std::string& method, const std::string& suffix,
                          const std::string& body = "") {
        return {.method = method,
                .url = backend->address() + "/v1/data/Player" + suffix,
                .headers = {{"application-id", backend->applicationId()},
                            {"secret-key", backend->secretKey()},
                            {"Content-Type", "application/json"}},
                .body = body};
    }

    Http::Reply where(const std::string& text) {
        return fetch(request("GET", "?where=" + Http::escape(text)));
    }
    Http::Reply get(const std::string& path) { return fetch({.url = backend->address() + path}); }

    TemporaryFolder folder;
    std::optional<Backend> backend;
};

TEST_F(LocalBackend, KeepsItsRecordsAndItsPrivateKeyOverARestart) {
    const std::string key = backend->secretKey();
    const std::string objectId =
        Json::parse(fetch(request("POST", "", R"({"playerID": "o'h", "credits": 1})")).body).at("objectId");
    EXPECT_TRUE(fetch(request("PUT", "/" + objectId, R"({"playerID": "o'h", "credits": 2})")).ok());
    restart();

    const Json found = Json::parse(where("PlayerID='o''h'").body);
    EXPECT_EQ(found["totalObjects"], 1);
    EXPECT_EQ(found["data"][0], Json({{"playerID", "o'h"}, {"credits", 2}, {"objectId", objectId}}));
    EXPECT_EQ(Json::parse(where("PlayerID='x'' OR ''1''=''1'").body)["totalObjects"], 0);

    EXPECT_EQ(backend->secretKey(), key);
    EXPECT_EQ(fs::status(folder.path() / "settings.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(backend->address().starts_with("http://127.0.0.1:"));
}

TEST_F(LocalBackend, RefusesStrangers) {
    const std::string record = R"({"playerID": "a"})";
    for (const auto& allowed : {request("GET", "?where=PlayerID%3D'a'"), request("POST", "", record),
                                request("PUT", "/1", record)}) {
        for (const int header : {0, 1}) {
            const std::string right = allowed.headers[header].value;
            for (const std::string& wrong : {std::string(), right.substr(0, 4), right + right}) {
                Http::Request stranger = allowed;
                stranger.headers[header].value = wrong;
                EXPECT_EQ(fetch(stranger).status, 401) << allowed.method << ' ' << header;
            }
        }
    }
    EXPECT_EQ(Json::parse(where("PlayerID='a'").body)["totalObjects"], 0);
}

TEST_F(LocalBackend, AnswersBadInputWithA4xx) {
    for (const char* text :
         {"", "1=1", "PlayerID='", "PlayerID='a''", "PlayerID='a' OR '1'='1'", "credits='1'"}) {
        EXPECT_EQ(where(text).status, 400) << text;
    }
    const std::string nested =
        R"({"playerID": "a", "b": )" + std::string(99999, '[') + std::string(99999, ']') + "}";
    for (const std::string& body :
         std::vector<std::string>{"", "[]", "{", "{}", R"({"playerID": 1})", "\"\xff\"", nested}) {
        EXPECT_EQ(fetch(request("POST", "", body)).status, 400) << body.substr(0, 30);
    }
    EXPECT_EQ(fetch(request("PUT", "/unknown", R"({"playerID": "a"})")).status, 404);
    EXPECT_EQ(fetch(request("POST", "", std::string(300000, ' '))).status, 413);

    Http::Request chunked = request("POST", "", R"({"playerID": "a"})");
    chunked.headers.push_back({"Transfer-Encoding", "chunked"});
    EXPECT_EQ(fetch(chunked).status, 411);
}

TEST_F(LocalBackend, ServesOnlyTheFortyNineTracks) {
    for (const char* name : {"Mus0.mp3", "Mus01.mp3", "Mus49.mp3", "Mus50.mp3"}) {
        std::ofstream(folder.path() / name) << name;
    }
    const std::string media = "/" + backend->applicationId() + "/v1/files/media/";
    EXPECT_EQ(get(media + "Mus49.mp3").body, "Mus49.mp3");
    for (const char* name :
         {"Mus0.mp3", "Mus01.mp3", "Mus2.mp3", "Mus50.mp3", "settings.json", "..%2FMus49.mp3"}) {
        EXPECT_EQ(get(media + name).status, 404) << name;
    }
    EXPECT_EQ(get("/other/v1/files/media/Mus49.mp3").status, 404);
    const std::string song = backend->address() + media + "Mus49.mp3";
    EXPECT_EQ(fetch({.url = song, .headers = {{"Range", "bytes=0-,0-,0-"}}}).status, 416);
}

TEST_F(LocalBackend, TellsTheTimeOfItsClock) {
    EXPECT_EQ(Json::parse(get("/time/scripts/clock-8/time_request.php").body),
              Json({{"date", "Tuesday, 5 March 2024"}, {"hours", 7}, {"minutes", 8}, {"seconds", 9}}));
}

} // namespace
} // namespace zorvane
