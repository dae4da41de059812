#include "backend/backend.hpp"

#include "drive/temporary_folder.hpp"
#include "platform/clock.hpp"
#include "platform/device.hpp"
#include "support/child_process.hpp"
#include "support/fetch.hpp"
#include "support/raw_connection.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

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
    int port() const { return std::stoi(backend->address().substr(backend->address().rfind(':') + 1)); }
    std::string keyLines() const {
        return "application-id: " + backend->applicationId() + "\r\nsecret-key: " + backend->secretKey() +
               "\r\n";
    }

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
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(fs::status(folder.path() / "settings.json").permissions(), ownerOnly);
    EXPECT_EQ(fs::status(folder.path() / "players.sqlite").permissions(), ownerOnly);
    EXPECT_TRUE(backend->address().starts_with("http://127.0.0.1:"));

    // A table that an older backend left readable by everyone is made private.
    fs::permissions(folder.path() / "players.sqlite", fs::perms::others_read | fs::perms::group_read,
                    fs::perm_options::add);
    restart();
    EXPECT_EQ(fs::status(folder.path() / "players.sqlite").permissions(), ownerOnly);
    EXPECT_EQ(Json::parse(where("PlayerID='o''h'").body)["totalObjects"], 1);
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

    // Thousands of ranges in a header of a few kilobytes get the same short refusal.
    std::string ranges = "bytes=0-";
    for (int i = 1; i < 2500; ++i) {
        ranges += ",0-";
    }
    const Http::Reply refused = fetch({.url = song, .headers = {{"Range", ranges}}});
    EXPECT_EQ(refused.status, 416);
    EXPECT_LT(refused.body.size(), 100U);
}

// Clients that are slow to send their requests keep a thread each waiting, but nobody else waits for them.
TEST_F(LocalBackend, SlowClientsHoldNobodyUp) {
    const int port = std::stoi(backend->address().substr(backend->address().rfind(':') + 1));
    std::vector<int> slow;
    for (int i = 0; i < 12; ++i) {
        slow.push_back(socket(AF_INET, SOCK_STREAM, 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(slow.back(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        const std::string_view start = "GET / HTTP/1.1\r\nHost: x"; // and the rest never comes
        ASSERT_GT(send(slow.back(), start.data(), start.size(), 0), 0);
    }

    EXPECT_TRUE(get("/time/scripts/clock-8/time_request.php").ok());
    // Served while every slow client was still waited for: none of them was closed for being too slow.
    for (const int client : slow) {
        char byte = 0;
        EXPECT_LT(recv(client, &byte, 1, MSG_DONTWAIT), 0);
        close(client);
    }
}

std::string headerLines(std::size_t bytes, std::size_t valueBytes = 1) {
    std::string lines;
    for (int i = 0; lines.size() < bytes; ++i) {
        lines += "X-" + std::to_string(i) + ": " + std::string(valueBytes, 'y') + "\r\n";
    }
    return lines;
}

// Each is refused from its header alone, while the client is still sending what the server will never read.
TEST_F(LocalBackend, RefusesOversizedRequestsFromTheirHeader) {
    const std::string probe = "GET / HTTP/1.1\r\nHost: x\r\n";
    const std::string post = "POST /v1/data/Player HTTP/1.1\r\n" + keyLines();
    const std::string longId = R"({"playerID": ")" + std::string(100000, 'a') + "\"}";
    std::string hundredLines; // with the Host line
    for (int i = 1; i < 100; ++i) {
        hundredLines += "X-" + std::to_string(i) + ": y\r\n";
    }
    struct Case {
        const char* what;
        std::string head;
        std::string filler;
        std::size_t count;
        int status;
    };
    const Case cases[]{
        {"16 KiB of header in 34 lines", probe + headerLines(16 * 1024, 480) + "\r\n", "", 0, 431},
        {"a line of 8 KiB", probe + "X: " + std::string(8 * 1024, 'a') + "\r\n\r\n", "", 0, 431},
        {"101 lines", probe + hundredLines + "X-last: y\r\n\r\n", "", 0, 431},
        {"32 MiB of short lines", probe, headerLines(64 * 1024), 512, 431},
        {"a line of 32 MiB", probe + "X: ", std::string(64 * 1024, 'a'), 512, 431},
        {"an address of 9 KB", "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n", "", 0, 414},
        {"a player id of 100 KB in a lookup",
         "GET /v1/data/Player?where=PlayerID%3D%27" + std::string(100000, 'a') + "%27 HTTP/1.1\r\n" +
             keyLines() + "\r\n",
         "", 0, 414},
        {"a body of 1 GB", post + "Content-Length: 1000000000\r\n\r\n", std::string(64 * 1024, ' '), 512,
         413},
        {"a player id of 100 KB in a record",
         post + "Content-Length: " + std::to_string(longId.size()) + "\r\n\r\n" + longId, "", 0, 413},
    };
    for (const Case& refused : cases) {
        const RawConnection::Answer answer =
            RawConnection(port()).exchange(refused.head, refused.filler, refused.count);
        EXPECT_EQ(answer.status, refused.status) << refused.what;
        EXPECT_TRUE(answer.closed) << refused.what;
    }
    // Just within the limits.
    EXPECT_EQ(RawConnection(port()).exchange(probe + headerLines(15 * 1024, 400) + "\r\n").status, 204);
    EXPECT_EQ(RawConnection(port()).exchange(probe + hundredLines + "\r\n").status, 204);
}

TEST_F(LocalBackend, AsksForABodyOnlyWhenItWouldTakeIt) {
    const std::string post = "POST /v1/data/Player HTTP/1.1\r\nExpect: 100-continue\r\n";
    const std::string record = R"({"playerID": "a"})";
    RawConnection asked(port());
    asked.exchange(post + keyLines() + "Content-Length: " + std::to_string(record.size()) + "\r\n\r\n", {}, 0,
                   {}, std::chrono::milliseconds(500));
    EXPECT_EQ(asked.received(), "HTTP/1.1 100 Continue\r\n\r\n");
    EXPECT_EQ(asked.exchange(record).status, 200);
    EXPECT_EQ(Json::parse(where("PlayerID='a'").body)["totalObjects"], 1);

    for (const auto& [refused, status] :
         {std::pair{post + keyLines() + "Content-Length: 1000000000\r\n\r\n", 413},
          std::pair{post + "Content-Length: 20\r\n\r\n", 401}}) {
        const RawConnection::Answer answer = RawConnection(port()).exchange(refused);
        EXPECT_EQ(answer.status, status);
        EXPECT_FALSE(answer.bytes.starts_with("HTTP/1.1 100")) << status;
    }
}

// Hundreds of clients that send part of a header, or part of a body, and then wait.
TEST_F(LocalBackend, ManySlowClientsHoldNobodyUp) {
    std::ofstream(folder.path() / "Mus2.mp3") << std::string(600000, 's');
    std::vector<RawConnection> slow;
    for (int i = 0; i < 300; ++i) {
        slow.emplace_back(port());
        slow.back().trickle(i % 2 == 0 ? "GET / HTTP/1.1\r\nHost: x\r\n"
                                       : "POST /v1/data/Player HTTP/1.1\r\n" + keyLines() +
                                             "Content-Length: 1000\r\n\r\n{");
    }
    EXPECT_TRUE(get("/time/scripts/clock-8/time_request.php").ok());
    EXPECT_EQ(get("/" + backend->applicationId() + "/v1/files/media/Mus2.mp3").body.size(), 600000U);
    EXPECT_EQ(std::ranges::count_if(slow, [](RawConnection& client) { return client.closed(); }), 0);
}

TEST_F(LocalBackend, RaisesItsOpenFileLimitAndSaysWhenItIsReached) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, 512);
    setrlimit(RLIMIT_NOFILE, &files);
    restart();
    rlimit raised{};
    getrlimit(RLIMIT_NOFILE, &raised);
    EXPECT_EQ(raised.rlim_cur, raised.rlim_max);

    // With room for 300 open files, half of them are for connections.
    const TemporaryFolder data;
    ChildProcess alone({"prlimit", "--nofile=300:300",
                        Device::current().applicationDirectory / "zorvane-backend", "--data-dir",
                        data.path()});
    ASSERT_TRUE(eventually([&] { return alone.output().ends_with('\n'); }));
    const int alonePort = std::stoi(alone.output().substr(alone.output().rfind(':') + 1));
    std::vector<RawConnection> open;
    for (int i = 0; i < 150; ++i) {
        open.emplace_back(alonePort);
        open.back().trickle("G");
    }
    const RawConnection::Answer refused = RawConnection(alonePort).exchange("GET / HTTP/1.1\r\n\r\n");
    EXPECT_EQ(refused.status, 503);
    EXPECT_LT(refused.took, std::chrono::seconds(1));
    EXPECT_THAT(alone.errors(), testing::HasSubstr("refusing new connections: 150 connections are open"));
    open.pop_back();
    EXPECT_TRUE(eventually(
        [&] { return RawConnection(alonePort).exchange("GET / HTTP/1.1\r\n\r\n").status == 204; }));
}

// Past a file-size limit the table cannot grow, as on a full disk: that request is refused, and the backend
// serves on.
TEST(StandaloneBackend, MeetsAFileSizeLimitAsAFullDisk) {
    const TemporaryFolder data;
    ChildProcess alone({"prlimit", "--fsize=65536",
                        Device::current().applicationDirectory / "zorvane-backend", "--data-dir",
                        data.path()});
    ASSERT_TRUE(eventually([&] { return alone.output().ends_with('\n'); })) << alone.errors();
    const std::string address = alone.output().substr(0, alone.output().size() - 1);
    const Json account = Json::parse(std::ifstream(data.path() / "settings.json"));
    const auto create = [&](const Json& record) {
        return fetch({.method = "POST",
                      .url = address + "/v1/data/Player",
                      .headers = {{"application-id", account.at("backendApplicationId")},
                                  {"secret-key", account.at("backendSecretKey")},
                                  {"Content-Type", "application/json"}},
                      .body = record.dump()});
    };

    EXPECT_EQ(create({{"playerID", "big"}, {"metadata", std::string(200'000, 'x')}}).status, 500);
    EXPECT_TRUE(create({{"playerID", "small"}, {"credits", 3}}).ok());
    EXPECT_EQ(fetch({.url = address + "/"}).status, 204);
}

TEST_F(LocalBackend, TellsTheTimeOfItsClock) {
    EXPECT_EQ(Json::parse(get("/time/scripts/clock-8/time_request.php").body),
              Json({{"date", "Tuesday, 5 March 2024"}, {"hours", 7}, {"minutes", 8}, {"seconds", 9}}));
}

} // namespace
} // namespace zorvane
