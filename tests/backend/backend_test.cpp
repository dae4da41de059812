/*
 * Exercises the local game server over real HTTP: player records, music files, the time, and its
 * behaviour under bad, slow or excessive clients. LocalBackend runs the server inside the test
 * process on a temporary folder, with a fixed clock and a restart that keeps the folder.
 * Standalone starts it as a separate program, so that system limits can be set on it alone.
 * Ordinary requests go through fetch(), while RawConnection and plain sockets send what a proper
 * client would not. Several tests wait with eventually() until the server has caught up.
 */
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
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>
#include <thread>

namespace zorvane {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using std::chrono::steady_clock;

class LocalBackend : public testing::Test {
protected:
    LocalBackend() { restart(); }

    // The old backend is destroyed before the new one opens the same folder, so two never share
    // its files. The address may differ afterwards, so it is asked for anew with each request. The
    // clock stands still at 5 March 2024, 07:08:09, which the time test expects.
    void restart() {
        backend.reset();
        backend.emplace(Backend::Options{.dataDirectory = folder.path(),
                                         .songsDirectory = folder.path(),
                                         .now = [] { return LocalDate{2024, 3, 5, 7, 8, 9}.toDate(); }});
    }

    // The two keys must stay the first two headers, as RefusesStrangers picks them by index.
    Http::Request request(const std::string& method, const std::string& suffix,
                          const std::string& body = "") {
        return {.method = method,
                .url = backend->address() + "/v1/data/Player" + suffix,
                .headers = {{"application-id", backend->applicationId()},
                            {"secret-key", backend->secretKey()},
                            {"Content-Type", "application/json"}},
                .body = body};
    }

    // Takes the condition as plain text and escapes it, so quotes and spaces survive the trip in
    // the address.
    Http::Reply where(const std::string& text) {
        return fetch(request("GET", "?where=" + Http::escape(text)));
    }
    Http::Reply get(const std::string& path) { return fetch({.url = backend->address() + path}); }
    int port() const { return std::stoi(backend->address().substr(backend->address().rfind(':') + 1)); }
    // The same two keys as lines of a raw header, each with its line end. The blank line that
    // closes the header is left to the caller.
    std::string keyLines() const {
        return "application-id: " + backend->applicationId() + "\r\nsecret-key: " + backend->secretKey() +
               "\r\n";
    }

    // Declared before the backend, so it is destroyed after it and the files outlast their user.
    TemporaryFolder folder;
    std::optional<Backend> backend;
};

TEST_F(LocalBackend, KeepsItsRecordsAndItsPrivateKeyOverARestart) {
    const std::string key = backend->secretKey();
    // The apostrophe in the player id is there for the lookups below, where it has to be doubled
    // inside the quotes.
    const std::string objectId =
        Json::parse(fetch(request("POST", "", R"({"playerID": "o'h", "credits": 1})")).body).at("objectId");
    EXPECT_TRUE(fetch(request("PUT", "/" + objectId, R"({"playerID": "o'h", "credits": 2})")).ok());
    restart();

    const Json found = Json::parse(where("PlayerID='o''h'").body);
    EXPECT_EQ(found["totalObjects"], 1);
    // Compares the whole record, so a leftover from before the update or a field too many fails as
    // well.
    EXPECT_EQ(found["data"][0], Json({{"playerID", "o'h"}, {"credits", 2}, {"objectId", objectId}}));
    // With its doubled quotes this is one long id, x' OR '1'='1, which no player has. Read as a
    // condition of its own it would match every record.
    EXPECT_EQ(Json::parse(where("PlayerID='x'' OR ''1''=''1'").body)["totalObjects"], 0);

    EXPECT_EQ(backend->secretKey(), key);
    // The key and the records are for the owner alone; the comparison is exact, so one further
    // permission bit fails it.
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
            // No key, the first four characters, and the key twice over. The last two would pass a
            // comparison that stops at the shorter text.
            for (const std::string& wrong : {std::string(), right.substr(0, 4), right + right}) {
                Http::Request stranger = allowed;
                stranger.headers[header].value = wrong;
                EXPECT_EQ(fetch(stranger).status, 401) << allowed.method << ' ' << header;
            }
        }
    }
    // The refused POST and PUT must not have stored anything before they were turned away.
    EXPECT_EQ(Json::parse(where("PlayerID='a'").body)["totalObjects"], 0);
}

TEST_F(LocalBackend, AnswersBadInputWithA4xx) {
    for (const char* text :
         {"", "1=1", "PlayerID='", "PlayerID='a''", "PlayerID='a' OR '1'='1'", "credits='1'"}) {
        EXPECT_EQ(where(text).status, 400) << text;
    }
    // About 200,000 bytes, less than the 300,000 that are refused for their size below. The answer
    // must therefore be 400, and the server must survive 99,999 levels of nesting.
    const std::string nested =
        R"({"playerID": "a", "b": )" + std::string(99999, '[') + std::string(99999, ']') + "}";
    // Empty, not an object, cut off, without an id, an id that is no string, and bytes that are
    // not UTF-8 each get the same answer.
    for (const std::string& body :
         std::vector<std::string>{"", "[]", "{", "{}", R"({"playerID": 1})", "\"\xff\"", nested}) {
        EXPECT_EQ(fetch(request("POST", "", body)).status, 400) << body.substr(0, 30);
    }
    EXPECT_EQ(fetch(request("PUT", "/unknown", R"({"playerID": "a"})")).status, 404);
    EXPECT_EQ(fetch(request("POST", "", std::string(300000, ' '))).status, 413);

    Http::Request chunked = request("POST", "", R"({"playerID": "a"})");
    // A chunked body announces no length in advance, so the server cannot judge its size from the
    // header and asks for one with 411.
    chunked.headers.push_back({"Transfer-Encoding", "chunked"});
    EXPECT_EQ(fetch(chunked).status, 411);
}

TEST_F(LocalBackend, ServesOnlyTheFortyNineTracks) {
    // Each file contains its own name, so a reply shows which file was served. Mus0, Mus01 and
    // Mus50 do exist, so their 404 below comes from the name and not from a missing file.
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
    // Three ranges that each cover the whole song would triple the answer to a short request.
    EXPECT_EQ(fetch({.url = song, .headers = {{"Range", "bytes=0-,0-,0-"}}}).status, 416);

    // Thousands of ranges in a header of a few kilobytes get the same short refusal.
    std::string ranges = "bytes=0-";
    // Adds 2499 ranges of three characters to the first, which makes a header value of about 7.5
    // KB.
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
        // Without the blank line that ends a header, the server has to go on waiting.
        const std::string_view start = "GET / HTTP/1.1\r\nHost: x"; // and the rest never comes
        ASSERT_GT(send(slow.back(), start.data(), start.size(), 0), 0);
    }

    EXPECT_TRUE(get("/time/scripts/clock-8/time_request.php").ok());
    // Served while every slow client was still waited for: none of them was closed for being too slow.
    for (const int client : slow) {
        char byte = 0;
        // Without waiting, recv() gives -1 when nothing has come and the connection is open. A
        // connection the server had closed would give 0, and a refusal would give its first byte.
        EXPECT_LT(recv(client, &byte, 1, MSG_DONTWAIT), 0);
        close(client);
    }
}

// Stops with the first line that reaches the size, so the result may be longer by part of a line.
// The names are numbered, so none repeats. With 480 bytes of value a line takes 487 or 488 bytes,
// and 16 KiB take 34 of them.
std::string headerLines(std::size_t bytes, std::size_t valueBytes = 1) {
    std::string lines;
    for (int i = 0; lines.size() < bytes; ++i) {
        lines += "X-" + std::to_string(i) + ": " + std::string(valueBytes, 'y') + "\r\n";
    }
    return lines;
}

// Each is refused from its header alone, while the client is still sending what the server will never read.
TEST_F(LocalBackend, RefusesOversizedRequestsFromTheirHeader) {
    // Left without the closing blank line, so that the cases can add header lines to it.
    const std::string probe = "GET / HTTP/1.1\r\nHost: x\r\n";
    const std::string post = "POST /v1/data/Player HTTP/1.1\r\nHost: x\r\n" + keyLines();
    const std::string longId = R"({"playerID": ")" + std::string(100000, 'a') + "\"}";
    std::string hundredLines; // with the Host line
    // 99 lines, which make 100 with the Host line. That is the most the server takes, and one more
    // is refused below.
    for (int i = 1; i < 100; ++i) {
        hundredLines += "X-" + std::to_string(i) + ": y\r\n";
    }
    // The head is sent once, followed by the filler as many times as the count says. 512 times 64
    // KiB is 32 MiB, far more than has to arrive before the refusal.
    struct Case {
        const char* what;
        std::string head;
        std::string filler;
        std::size_t count;
        int status;
    };
    // Size and number of lines are tried apart: 34 long lines pass the limit on size and 101 short
    // ones the limit on number. An overlong address has a status of its own, 414, and an overlong
    // body gets 413 from its announced length.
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
        // The server has to hang up as well, or it would take the unread rest for a new request.
        EXPECT_TRUE(answer.closed) << refused.what;
    }
    // Just within the limits.
    EXPECT_EQ(RawConnection(port()).exchange(probe + headerLines(15 * 1024, 400) + "\r\n").status, 204);
    // Exactly 100 lines, the Host line among them.
    EXPECT_EQ(RawConnection(port()).exchange(probe + hundredLines + "\r\n").status, 204);
}

TEST_F(LocalBackend, AsksForABodyOnlyWhenItWouldTakeIt) {
    const std::string post = "POST /v1/data/Player HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n";
    const std::string record = R"({"playerID": "a"})";
    RawConnection asked(port());
    // Sends the header alone and listens for half a second. Only the interim answer may arrive,
    // since the request is not complete without its body.
    asked.exchange(post + keyLines() + "Content-Length: " + std::to_string(record.size()) + "\r\n\r\n", {}, 0,
                   {}, std::chrono::milliseconds(500));
    EXPECT_EQ(asked.received(), "HTTP/1.1 100 Continue\r\n\r\n");
    // The body follows on the same connection, and the final status now replaces the interim one.
    EXPECT_EQ(asked.exchange(record).status, 200);
    EXPECT_EQ(Json::parse(where("PlayerID='a'").body)["totalObjects"], 1);

    // One body is too large and the other request has no keys. Both can be judged from the header,
    // so the client must get the final answer without being invited to send.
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
    // Larger than a trivial answer, so the download below shows that a whole song gets through
    // while the others wait.
    std::ofstream(folder.path() / "Mus2.mp3") << std::string(600000, 's');
    std::vector<RawConnection> slow;
    for (int i = 0; i < 300; ++i) {
        slow.emplace_back(port());
        // Even clients stop within the header and odd ones after one byte of a body of 1000, so
        // the server waits in both places at once.
        slow.back().trickle(i % 2 == 0 ? "GET / HTTP/1.1\r\nHost: x\r\n"
                                       : "POST /v1/data/Player HTTP/1.1\r\nHost: x\r\n" + keyLines() +
                                             "Content-Length: 1000\r\n\r\n{");
    }
    EXPECT_TRUE(get("/time/scripts/clock-8/time_request.php").ok());
    EXPECT_EQ(get("/" + backend->applicationId() + "/v1/files/media/Mus2.mp3").body.size(), 600000U);
    // None may have been dropped to make room, or the quick answers above would prove little.
    EXPECT_EQ(std::ranges::count_if(slow, [](RawConnection& client) { return client.closed(); }), 0);
}

// A backend of its own, started as a program under `prlimit`, when that is given.
struct Standalone {
    // The limits are arguments for prlimit, which sets them and then runs the command that
    // follows. Without any, the program is started directly.
    explicit Standalone(const std::vector<std::string>& limits = {})
        : process([&] {
              std::vector<std::string> command;
              if (!limits.empty()) {
                  command = {"prlimit"};
                  command.insert(command.end(), limits.begin(), limits.end());
              }
              for (const std::string& word :
                   {(Device::current().applicationDirectory / "zorvane-backend").string(),
                    std::string("--data-dir"), data.path().string()}) {
                  command.push_back(word);
              }
              return command;
          }()) {
        // The backend prints its address as one line when it is ready. Waiting for the line end
        // avoids reading half an address, and the line end is cut off before the port is taken
        // from behind the last colon.
        EXPECT_TRUE(eventually([&] { return process.output().ends_with('\n'); })) << process.errors();
        address = process.output().substr(0, process.output().size() - 1);
        port = std::stoi(address.substr(address.rfind(':') + 1));
    }

    // Bytes that have reached its connections and that it has not read yet.
    std::size_t unread() const {
        char local[16];
        // The table gives ports as four hexadecimal digits in capitals, so port 8080 is looked for
        // as ":1F90".
        std::snprintf(local, sizeof local, ":%04X", port);
        std::ifstream table("/proc/net/tcp");
        std::size_t bytes = 0;
        for (std::string line; std::getline(table, line);) {
            std::istringstream fields(line);
            std::string slot, from, to, state, queues;
            fields >> slot >> from >> to >> state >> queues;
            // The local address is the backend's own end, and state 01 is an established
            // connection. The clients' ends are in the table too, but with this port as the remote
            // one.
            if (from.ends_with(local) && state == "01") {
                // The queues are written as sent:received in hexadecimal. The part after the colon
                // is what has arrived and still waits to be read, so "00000000:00000001" adds 1.
                bytes += std::stoul(queues.substr(queues.find(':') + 1), nullptr, 16);
            }
        }
        return bytes;
    }

    // Declared before the process, whose command line is built from its path. It is also destroyed
    // later, when the program no longer runs.
    TemporaryFolder data;
    ChildProcess process;
    std::string address;
    int port = 0;
};

const std::string PROBE = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";

// The numbers of connections refused that the lines on standard error give, one a line.
std::vector<int> refusalsTold(const std::string& errors) {
    std::vector<int> told;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("refusing new connections") != std::string::npos) {
            // The count stands after the last opening bracket of the line, and stoi() stops at the
            // first character that is no digit.
            told.push_back(std::stoi(line.substr(line.rfind('(') + 1)));
        }
    }
    return told;
}

TEST_F(LocalBackend, RaisesItsOpenFileLimit) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // The backend shares the limits of this process, so the soft limit is first lowered to at most
    // 512. The restart then has to bring it up to the hard one.
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, 512);
    setrlimit(RLIMIT_NOFILE, &files);
    restart();
    rlimit raised{};
    getrlimit(RLIMIT_NOFILE, &raised);
    EXPECT_EQ(raised.rlim_cur, raised.rlim_max);
}

// With room for 300 open files, half of them are for connections. When they are all taken, the oldest that
// has sent nothing makes room for a new one; only when every one is at work is a new one refused.
TEST(StandaloneBackend, AFullTableClosesTheOldestSilentConnectionFirst) {
    // Soft and hard limit are both 300, so the backend cannot raise its own and has room for 150
    // connections.
    const Standalone alone({"--nofile=300:300"});
    std::vector<RawConnection> working;
    // One byte is enough to count as being at work, as the header has begun.
    for (int i = 0; i < 100; ++i) {
        working.emplace_back(alone.port);
        working.back().trickle("G");
    }
    // A byte the server has not read yet would leave its connection looking silent, and it could
    // be closed in place of a silent one.
    ASSERT_TRUE(eventually([&] { return alone.unread() == 0; })); // so that the server knows they work
    std::vector<RawConnection> silent;
    // 100 working and 100 silent connections are 50 more than there is room for. The oldest silent
    // ones have to go, while the newest stays.
    for (int i = 0; i < 100; ++i) {
        silent.emplace_back(alone.port);
    }
    EXPECT_EQ(RawConnection(alone.port).exchange(PROBE).status, 204);
    EXPECT_TRUE(eventually([&] { return silent.front().closed(); }));
    EXPECT_FALSE(silent.back().closed());
    EXPECT_EQ(std::ranges::count_if(working, [](RawConnection& client) { return client.closed(); }), 0);
    // Making room is no refusal, so nothing may have been reported so far.
    EXPECT_EQ(alone.process.errors(), "");

    // These bring the working ones to 150 and push out the last silent ones. From here on nobody
    // can be closed for a newcomer.
    for (int i = 0; i < 50; ++i) {
        working.emplace_back(alone.port);
        working.back().trickle("G");
    }
    ASSERT_TRUE(eventually([&] { return alone.unread() == 0; }));
    EXPECT_TRUE(eventually([&] { return silent.back().closed(); }));
    // The refusal has to come as a proper answer and quickly, not as a connection left waiting.
    const RawConnection::Answer refused = RawConnection(alone.port).exchange(PROBE);
    EXPECT_EQ(refused.status, 503);
    EXPECT_LT(refused.took, std::chrono::seconds(1));
    EXPECT_THAT(alone.process.errors(),
                testing::HasSubstr("refusing new connections: 150 connections are open"));

    // Refusals in a burst are told in one line, and the next line counts those that followed.
    const auto burst = steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(RawConnection(alone.port).exchange(PROBE).status, 503);
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(steady_clock::now() - burst).count();
    EXPECT_TRUE(eventually([&] {
        const std::vector<int> told = refusalsTold(alone.process.errors());
        // The 20 refusals of the burst and the one before it. The last line may come late, so the
        // sum is waited for.
        return std::accumulate(told.begin(), told.end(), 0) == 21;
    }));
    // Allows about one line a second besides the first and last: a burst of less than a second may
    // give two, where a line for each refusal would give 21.
    EXPECT_LE(refusalsTold(alone.process.errors()).size(), 2U + static_cast<std::size_t>(seconds));

    // Destroying the client closes its connection, and the place it held must become free again.
    working.pop_back();
    EXPECT_TRUE(eventually([&] { return RawConnection(alone.port).exchange(PROBE).status == 204; }));
}

// A client that asks for a song and reads none of it, with a receive buffer of a few kilobytes.
int slowReader(int port, const std::string& request) {
    const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int bytes = 4096;
    // Set before connecting, because the window offered to the server is settled as the connection
    // is made. A small buffer keeps the song from draining into the client's side.
    setsockopt(client, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The request must go out in one piece. The caller owns the returned descriptor and has to
    // close it.
    EXPECT_EQ(send(client, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    return client;
}

#ifdef __SANITIZE_ADDRESS__
constexpr bool COUNTS_MEMORY = false; // the sanitizer's heap keeps what is freed for a while, and shadows it
#else
constexpr bool COUNTS_MEMORY = true;
#endif

// The backend runs in this process, so its memory is part of this figure. stod() skips the blanks
// after the label and stops before the unit.
double residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stod(line.substr(6));
        }
    }
    return 0;
}

// Hundreds of clients that ask for a song larger than the system buffers of a connection hold, and take none
// of it, share one copy: what each will not take waits in the system, and what they cost goes back when they
// go.
TEST_F(LocalBackend, SlowReadersShareOneCopyOfASong) {
    constexpr int READERS = 300;
    constexpr std::size_t SONG_BYTES = 2 * 1024 * 1024;
    std::ofstream(folder.path() / "Mus2.mp3") << std::string(SONG_BYTES, 's');
    const std::string song =
        "GET /" + backend->applicationId() + "/v1/files/media/Mus2.mp3 HTTP/1.1\r\nHost: x\r\n\r\n";
    // The memory that the first answers make the process keep is thus in the figure taken next,
    // and is not charged to the slow readers.
    for (int i = 0; i < 20; ++i) { // so that the threads have their heaps
        EXPECT_EQ(RawConnection(port()).exchange(song).status, 200);
    }
    const double before = residentKiB();

    std::vector<int> readers;
    for (int i = 0; i < READERS; ++i) {
        readers.push_back(slowReader(port(), song));
    }
    ASSERT_TRUE(eventually([&] {
        return std::ranges::all_of(readers, [](int reader) {
            // Looks without waiting whether an answer has begun to arrive, and reads none of it.
            pollfd answered{.fd = reader, .events = POLLIN, .revents = 0};
            return poll(&answered, 1, 0) == 1;
        });
    }));
    // The first bytes have arrived, but the server may still be filling the system's buffers; this
    // lets it settle before memory is measured.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (COUNTS_MEMORY) {
        // One copy of 2048 KiB and 16 KiB for each of 300 readers allow 6848 KiB. A copy for each
        // would take 614,400 KiB.
        EXPECT_LT(residentKiB() - before, SONG_BYTES / 1024.0 + READERS * 16.0);
    }
    EXPECT_EQ(RawConnection(port()).exchange(PROBE).status, 204);

    // One that reads gets the whole song meanwhile.
    const std::string whole = RawConnection(port()).exchange(song, {}, 0, {}, std::chrono::seconds(10)).bytes;
    EXPECT_EQ(whole.substr(whole.find("\r\n\r\n") + 4), std::string(SONG_BYTES, 's'));

    for (const int reader : readers) {
        close(reader);
    }
    if (COUNTS_MEMORY) {
        // The test itself still holds the song in its own string, so that is allowed for, with 2
        // MiB to spare.
        EXPECT_TRUE(eventually([&] { return residentKiB() - before < 2048 + whole.capacity() / 1024.0; }))
            << residentKiB() - before << " KiB more than before";
    }
}

// Closed at once, a connection with more to read than the request would be reset, and the reset would cut the
// answer short.
TEST_F(LocalBackend, SendsTheWholeAnswerWhateverFollowsTheRequest) {
    std::ofstream(folder.path() / "Mus2.mp3") << std::string(600000, 's');
    const std::string song =
        "GET /" + backend->applicationId() + "/v1/files/media/Mus2.mp3 HTTP/1.1\r\nHost: x\r\n\r\n";
    // Takes off the closing blank line, adds a header of 2000 bytes and closes the header again.
    const std::string padded =
        song.substr(0, song.size() - 2) + "X-Padding: " + std::string(2000, 'p') + "\r\n\r\n";
    struct Case {
        const char* what;
        std::string head;
        std::string filler;
        std::size_t count;
    };
    const Case cases[]{
        // Beyond what the server reads at once, so that the system holds the rest.
        {"three songs asked for in one write, with 2 KB of header each", padded + padded + padded, "", 0},
        {"a song, and 100 KB more", song, std::string(10000, 'x'), 10},
    };
    for (const Case& pipelined : cases) {
        // The client may take up to ten seconds, so a slow machine does not look like an answer
        // cut short.
        const RawConnection::Answer answer = RawConnection(port()).exchange(
            pipelined.head, pipelined.filler, pipelined.count, {}, std::chrono::seconds(10));
        EXPECT_EQ(answer.status, 200) << pipelined.what;
        EXPECT_TRUE(answer.closed) << pipelined.what;
        // Everything after the first blank line must be exactly one song. Fewer bytes mean that
        // the answer was cut off, and more that a later request was answered too.
        EXPECT_EQ(answer.bytes.size() - answer.bytes.find("\r\n\r\n") - 4, 600000U) << pipelined.what;
    }
}

TEST_F(LocalBackend, ReadsHttp11AsWritten) {
    const std::string time = "/time/scripts/clock-8/time_request.php";
    // HTTP/1.1 requires exactly one Host line, so none and two are both refused, while 1.0 may go
    // without. The lookup with where=1 must give 400, which shows that the query of an absolute
    // address is really read and not dropped.
    const std::pair<std::string, int> cases[]{
        {"GET / HTTP/1.1\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", 400},
        {"GET / HTTP/1.0\r\n\r\n", 204},
        // An absolute address is served as its path, whatever host it names.
        {"GET http://127.0.0.1:" + std::to_string(port()) + time + " HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"GET HTTP://elsewhere HTTP/1.1\r\nHost: x\r\n\r\n", 204},
        {"GET http://x?where=PlayerID%3D%27a%27 HTTP/1.1\r\nHost: x\r\n\r\n", 204},
        {"GET http://x/v1/data/Player?where=PlayerID%3D%27a%27 HTTP/1.1\r\nHost: x\r\n" + keyLines() + "\r\n",
         200},
        {"GET http://x/v1/data/Player?where=1 HTTP/1.1\r\nHost: x\r\n" + keyLines() + "\r\n", 400},
    };
    for (const auto& [request, status] : cases) {
        EXPECT_EQ(RawConnection(port()).exchange(request).status, status) << request;
    }
}

// Past a file-size limit the table cannot grow, as on a full disk: that request is refused, and the backend
// serves on.
TEST(StandaloneBackend, MeetsAFileSizeLimitAsAFullDisk) {
    const TemporaryFolder data;
    // The limit of 64 KiB applies to every file the program writes, the table of players among
    // them.
    ChildProcess alone({"prlimit", "--fsize=65536",
                        Device::current().applicationDirectory / "zorvane-backend", "--data-dir",
                        data.path()});
    ASSERT_TRUE(eventually([&] { return alone.output().ends_with('\n'); })) << alone.errors();
    const std::string address = alone.output().substr(0, alone.output().size() - 1);
    // The keys are read from the file the backend wrote at its start, so this must come after the
    // wait for its address.
    const Json account = Json::parse(std::ifstream(data.path() / "settings.json"));
    const auto create = [&](const Json& record) {
        return fetch({.method = "POST",
                      .url = address + "/v1/data/Player",
                      .headers = {{"application-id", account.at("backendApplicationId")},
                                  {"secret-key", account.at("backendSecretKey")},
                                  {"Content-Type", "application/json"}},
                      .body = record.dump()});
    };

    // 200,000 characters stay below the limit on a body, so the request is accepted and fails only
    // when the table should grow past 65,536 bytes.
    EXPECT_EQ(create({{"playerID", "big"}, {"metadata", std::string(200'000, 'x')}}).status, 500);
    // The failed write must leave the table usable, so a record that still fits is stored
    // afterwards.
    EXPECT_TRUE(create({{"playerID", "small"}, {"credits", 3}}).ok());
    EXPECT_EQ(fetch({.url = address + "/"}).status, 204);
}

TEST_F(LocalBackend, TellsTheTimeOfItsClock) {
    // The expected values follow from the fixed clock of the fixture. The parts of the time are
    // numbers, so 7 comes without a leading zero, and the date names the weekday in full.
    EXPECT_EQ(Json::parse(get("/time/scripts/clock-8/time_request.php").body),
              Json({{"date", "Tuesday, 5 March 2024"}, {"hours", 7}, {"minutes", 8}, {"seconds", 9}}));
}

} // namespace
} // namespace zorvane
