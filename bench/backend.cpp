#include "bench/backend.hpp"

#include "drive/temporary_folder.hpp"
#include "platform/files.hpp"
#include "support/child_process.hpp"
#include "support/raw_connection.hpp"

#include <nlohmann/json.hpp>

#include <netinet/in.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace zorvane {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int SLOW_CLIENTS = 1000;
constexpr int ORDINARY_REQUESTS = 20;
constexpr int SONG_DOWNLOADS = 5;
constexpr std::size_t SONG_BYTES = 623378; // Mus2.mp3
constexpr int PARALLEL_CLIENTS = 50;
constexpr int REQUESTS_EACH = 12;
constexpr int OVERSIZED_HEADERS = 100;
constexpr int SLOW_READERS = 8000;
constexpr auto SLOW_READERS_HELD = 25s;
constexpr int SLOW_READER_BUFFER = 4096;    // the receive buffer of each, as the system counts it
constexpr double MOST_MEMORY_GAINED = 2048; // MiB: no more readers are opened beyond it
constexpr int IDLE_CONNECTIONS = 21000;
constexpr rlim_t FULL_TABLE_FILES = 20000; // the open-file limit that each backend is started with
constexpr auto IDLE_CONNECTIONS_HELD = 30s;
// Each holder opens no more than this many every tenth of a second, as the server's queue of connections
// waiting to be taken is of some thousands, and those beyond it would try again only after seconds.
constexpr int OPENED_AT_ONCE = 250;
constexpr auto AFTER_AN_ATTACK = 30s; // memory is measured again this long after its clients have gone
constexpr int PIPELINED_RUNS = 3;
constexpr std::size_t FLOOD_CHUNKS = 512; // of 64 KiB: 32 MiB
constexpr auto LONGEST_FLOOD = 20s;
constexpr auto LONGEST_ORDINARY_ANSWER = 2s; // waited for no longer, and counted as that
constexpr auto LONGEST_SONG = 3s;
constexpr auto LONGEST_DEADLINE = 40s;         // a connection not closed by then is let go
constexpr auto UNTIL_WELL_INTO_THE_TITLE = 8s; // the game's start, which opens its backend first
constexpr double KIB = 1024;

struct Target {
    std::string name;
    const ChildProcess* child = nullptr;
    pid_t process = 0;
    int port = 0;
    std::string applicationId;
    std::string key;

    std::string authorised() const {
        return "application-id: " + applicationId + "\r\nsecret-key: " + key + "\r\n";
    }
};

// The port on which the process listens, or 0: its sockets are among those the kernel lists as listening.
int listeningPort(pid_t process) {
    std::set<std::string> sockets;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
        const std::string link = fs::read_symlink(entry.path(), error).string();
        if (link.starts_with("socket:[")) {
            sockets.insert(link.substr(8, link.size() - 9));
        }
    }
    std::istringstream table(Files::read("/proc/net/tcp").value_or(""));
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, user, timeout, inode;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> user >> timeout >>
            inode;
        if (state == "0A" && sockets.contains(inode)) {
            return std::stoi(local.substr(local.find(':') + 1), nullptr, 16);
        }
    }
    return 0;
}

Target targetOf(std::string name, const ChildProcess& process, const fs::path& settings) {
    Target target{.name = std::move(name),
                  .child = &process,
                  .process = process.processId(),
                  .port = 0,
                  .applicationId = "",
                  .key = ""};
    if (!eventually(
            [&] { return fs::exists(settings) && (target.port = listeningPort(target.process)) > 0; })) {
        throw std::runtime_error(target.name + " does not listen: " + process.errors());
    }
    const Json account = Json::parse(Files::read(settings).value());
    target.applicationId = account.at("backendApplicationId");
    target.key = account.at("backendSecretKey");
    return target;
}

double residentMebibytes(const Target& target) {
    return memoryOf(target.process, "VmRSS");
}

// Bytes that the kernel holds for the server, received on its port from the client's port but not read yet.
std::size_t unreadBytes(int serverPort, int clientPort) {
    char local[32], remote[32];
    std::snprintf(local, sizeof local, "0100007F:%04X", serverPort);
    std::snprintf(remote, sizeof remote, "0100007F:%04X", clientPort);
    std::istringstream table(Files::read("/proc/net/tcp").value_or(""));
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, from, to, state, queues;
        fields >> slot >> from >> to >> state >> queues;
        if (from == local && to == remote) {
            return std::stoul(queues.substr(queues.find(':') + 1), nullptr, 16);
        }
    }
    return 0;
}

struct Flooded {
    int status = 0;
    double bytesRead = 0; // by the server, give or take a step
    double milliseconds = 0;
};

// Sends `head`, `filler` `count` times and `tail` a step at a time, each once the server has read the one
// before, until it answers or closes the connection, or the time is up. So the bytes it read are those sent
// less those still waiting for it.
Flooded flood(const Target& target, const std::string& head, const std::string& filler, std::size_t count,
              const std::string& tail) {
    constexpr std::size_t STEP = 4096;
    constexpr auto LONGEST_WAIT_TO_BE_READ = 100ms;
    const auto begin = steady_clock::now();
    RawConnection connection(target.port);
    const std::size_t total = head.size() + filler.size() * count + tail.size();
    const auto byteAt = [&](std::size_t at) {
        return at < head.size()                           ? head[at]
               : at < head.size() + filler.size() * count ? filler[(at - head.size()) % filler.size()]
                                                          : tail[at - head.size() - filler.size() * count];
    };
    std::string step;
    std::size_t sent = 0;
    std::size_t unread = 0;
    while (sent < total && connection.status() == 0 && !connection.closed() &&
           steady_clock::now() - begin < LONGEST_FLOOD) {
        step.clear();
        for (std::size_t at = sent; at < std::min(total, sent + STEP); ++at) {
            step += byteAt(at);
        }
        sent += connection.trickle(step);
        const auto sentAt = steady_clock::now();
        while ((unread = unreadBytes(target.port, connection.localPort())) > 0 && connection.status() == 0 &&
               steady_clock::now() - sentAt < LONGEST_WAIT_TO_BE_READ) {
            std::this_thread::sleep_for(1ms);
        }
    }
    const RawConnection::Answer answer = connection.exchange({}, {}, 0, {}, 2s);
    return {answer.status, static_cast<double>(sent - unread),
            Milliseconds(steady_clock::now() - begin).count()};
}

// A ready-made part of a request, repeated to make a large one.
std::string repeated(const std::function<std::string(int)>& piece, std::size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) {
        text += piece(i);
    }
    return text;
}

void measureHeaders(Report& report, const Target& target) {
    const std::string start = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string shortLines =
        repeated([](int i) { return "X-" + std::to_string(i) + ": y\r\n"; }, 64 * 1024);
    const std::string longLine(64 * 1024, 'a');

    struct Flood {
        const char* what;
        std::string head;
        const std::string& filler;
    };
    for (const Flood& flood : {Flood{"32 MiB of short header lines", start, shortLines},
                               Flood{"a 32 MiB header line", start + "X: ", longLine}}) {
        const double memoryBefore = residentMebibytes(target);
        const Flooded answer = zorvane::flood(target, flood.head, flood.filler, FLOOD_CHUNKS, "\r\n\r\n");
        std::this_thread::sleep_for(200ms);
        report.note(std::string(flood.what) + ": status", answer.status);
        report.atMost(std::string(flood.what) + ": KiB read of it", answer.bytesRead / KIB, 64);
        report.note(std::string(flood.what) + ": memory gained, MiB",
                    residentMebibytes(target) - memoryBefore);
    }

    // Each just beyond one limit: over 16 KiB in all, a line over 8 KiB, over 100 lines.
    const std::string oversized[]{
        repeated([](int i) { return "X-" + std::to_string(i) + ": " + std::string(480, 'a') + "\r\n"; },
                 17000),
        "X: " + std::string(9000, 'a') + "\r\n",
        repeated([](int i) { return "X-" + std::to_string(i) + ": y\r\n"; }, 1) +
            repeated([](int i) { return "Y-" + std::to_string(i) + ": y\r\n"; }, 1000),
    };
    const double memoryBefore = residentMebibytes(target);
    int refused = 0;
    for (int client = 0; client < OVERSIZED_HEADERS; ++client) {
        const RawConnection::Answer answer =
            RawConnection(target.port).exchange(start + oversized[client % 3] + "\r\n");
        refused += answer.status == 431 ? 1 : 0;
    }
    std::this_thread::sleep_for(200ms);
    report.note("100 oversized headers: answered 431", refused);
    report.atMost("100 oversized headers: memory gained, MiB", residentMebibytes(target) - memoryBefore, 5);
}

// Connections that send their header, or their body, a byte a second; each one that the server closes is
// opened again, so that as many are open all the time.
class SlowClients {
public:
    explicit SlowClients(const Target& target) : target(target) {
        for (int i = 0; i < SLOW_CLIENTS; ++i) {
            clients.push_back({connect(i)});
        }
        trickling = std::thread([this] { trickle(); });
    }

    ~SlowClients() {
        stopping = true;
        trickling.join();
    }

    int fewestOpen() const { return fewest; }

private:
    // Odd ones trickle their body, after a header sent whole.
    std::optional<RawConnection> connect(int client) {
        try {
            RawConnection connection(target.port);
            if (client % 2 == 1) {
                connection.trickle("POST /v1/data/Player HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                   target.authorised() +
                                   "Content-Type: application/json\r\nContent-Length: 100000\r\n\r\n");
            }
            return connection;
        } catch (const std::system_error&) {
            return std::nullopt;
        }
    }

    void trickle() {
        const std::string header =
            "GET /time/scripts/clock-8/time_request.php HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
            repeated([](int i) { return "X-" + std::to_string(i) + ": y\r\n"; }, 20000);
        while (!stopping) {
            const auto next = steady_clock::now() + 1s;
            int open = 0;
            for (std::size_t i = 0; i < clients.size(); ++i) {
                Client& client = clients[i];
                const char byte = i % 2 == 1 ? ' ' : header[client.sent++ % header.size()];
                if (!client.connection || client.connection->closed()) {
                    client = {connect(static_cast<int>(i))};
                } else {
                    client.connection->trickle(std::string_view(&byte, 1));
                    ++open;
                }
            }
            fewest = std::min(fewest.load(), open);
            std::this_thread::sleep_until(next);
        }
    }

    struct Client {
        std::optional<RawConnection> connection;
        std::size_t sent = 0;
    };

    const Target& target;
    std::vector<Client> clients;
    std::atomic<bool> stopping = false;
    std::atomic<int> fewest = SLOW_CLIENTS;
    std::thread trickling;
};

void measureSlowClients(Report& report, const Target& target) {
    const double memoryBefore = residentMebibytes(target);
    const SlowClients slow(target);
    std::this_thread::sleep_for(2s); // until every one has sent something
    std::vector<double> ordinary;
    for (int i = 0; i < ORDINARY_REQUESTS; ++i) {
        const RawConnection::Answer answer =
            RawConnection(target.port)
                .exchange("GET /time/scripts/clock-8/time_request.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
                          {}, 0, {}, LONGEST_ORDINARY_ANSWER);
        ordinary.push_back(answer.status == 200 ? answer.took.count()
                                                : Milliseconds(LONGEST_ORDINARY_ANSWER).count());
    }
    std::vector<double> songs;
    for (int i = 0; i < SONG_DOWNLOADS; ++i) {
        const RawConnection::Answer answer =
            RawConnection(target.port)
                .exchange("GET /" + target.applicationId +
                              "/v1/files/media/Mus2.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
                          {}, 0, {}, LONGEST_SONG);
        const bool whole = answer.status == 200 && answer.bytes.size() > SONG_BYTES;
        songs.push_back(whole ? answer.took.count() : Milliseconds(LONGEST_SONG).count());
    }
    report.note("1000 slow clients: the fewest open at once", slow.fewestOpen());
    report.atMost("1000 slow clients: an ordinary request, median of 20, ms", percentile(ordinary, 50), 50);
    report.atMost("1000 slow clients: the 623 KB song, median of 5, ms", percentile(songs, 50), 200);
    report.note("1000 slow clients: the slowest of the 5 songs, ms", percentile(songs, 100));
    report.note("1000 slow clients: resident memory, MiB", residentMebibytes(target));
    report.atMost("1000 slow clients: memory gained, MiB", residentMebibytes(target) - memoryBefore, 100);
}

// A socket on loopback, connecting to `port` without waiting, or -1.
int connectingSocket(int port, int receiveBuffer = 0) {
    const int client = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (client < 0) {
        return -1;
    }
    if (receiveBuffer > 0) {
        setsockopt(client, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
        close(client);
        return -1;
    }
    return client;
}

bool readable(int client, int milliseconds = 0) {
    pollfd watched{.fd = client, .events = POLLIN, .revents = 0};
    return poll(&watched, 1, milliseconds) == 1;
}

std::vector<double> ordinaryRequests(const Target& target, int count, std::chrono::milliseconds apart) {
    std::vector<double> taken;
    for (int i = 0; i < count; ++i) {
        const auto next = steady_clock::now() + apart;
        try {
            const RawConnection::Answer answer =
                RawConnection(target.port)
                    .exchange(
                        "GET /time/scripts/clock-8/time_request.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", {},
                        0, {}, LONGEST_ORDINARY_ANSWER);
            taken.push_back(answer.status == 200 ? answer.took.count() : -1);
        } catch (const std::system_error&) {
            taken.push_back(-1);
        }
        std::this_thread::sleep_until(next);
    }
    return taken;
}

// The times, with an answer that did not come counted as the longest wait.
std::vector<double> waited(const std::vector<double>& taken) {
    std::vector<double> counted;
    for (const double each : taken) {
        counted.push_back(each < 0 ? Milliseconds(LONGEST_ORDINARY_ANSWER).count() : each);
    }
    return counted;
}

// Clients that ask for the song and read none of it, each with a receive buffer of a few kilobytes, held for
// 25 s: what the server costs for each, whether it serves others meanwhile, and what it keeps after.
void measureSlowReaders(Report& report, const Target& target) {
    const std::string request =
        "GET /" + target.applicationId + "/v1/files/media/Mus2.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const double memoryBefore = residentMebibytes(target);
    const auto begin = steady_clock::now();
    std::vector<int> readers;
    // A server that copies the song for each stops them early, before it takes the machine's memory.
    for (int i = 0; i < SLOW_READERS && steady_clock::now() - begin < SLOW_READERS_HELD &&
                    (i % 100 != 0 || residentMebibytes(target) - memoryBefore < MOST_MEMORY_GAINED);
         ++i) {
        const int reader = connectingSocket(target.port, SLOW_READER_BUFFER);
        pollfd connected{.fd = reader, .events = POLLOUT, .revents = 0};
        if (reader >= 0 && poll(&connected, 1, 3000) == 1 &&
            send(reader, request.data(), request.size(), MSG_NOSIGNAL) ==
                static_cast<ssize_t>(request.size())) {
            readers.push_back(reader);
        } else if (reader >= 0) {
            close(reader);
        }
    }
    // Until each has the start of its answer, for 10 s at most.
    int answered = 0;
    for (const int reader : readers) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(begin + SLOW_READERS_HELD -
                                                                                15s - steady_clock::now());
        answered += readable(reader, static_cast<int>(std::max<long>(0, left.count()))) ? 1 : 0;
    }
    std::this_thread::sleep_for(1s);
    const double memoryHeld = residentMebibytes(target);
    const std::vector<double> ordinary = ordinaryRequests(target, ORDINARY_REQUESTS, 100ms);
    std::this_thread::sleep_until(begin + SLOW_READERS_HELD);
    const double memoryAtTheEnd = residentMebibytes(target);
    for (const int reader : readers) {
        close(reader);
    }
    std::this_thread::sleep_for(AFTER_AN_ATTACK);
    const std::string what = std::to_string(SLOW_READERS) + " slow readers of the song";
    report.note(what + ": answered", answered);
    report.note(what + ": resident memory, MiB", std::max(memoryHeld, memoryAtTheEnd));
    report.note(what + ": held", static_cast<double>(readers.size()));
    report.atMost(what + ": KiB each",
                  (std::max(memoryHeld, memoryAtTheEnd) - memoryBefore) * KIB /
                      std::max<double>(1, static_cast<double>(readers.size())),
                  16);
    report.atMost(what + ": an ordinary request, median of 20, ms", percentile(waited(ordinary), 50), 50);
    report.atMost(what + ": memory kept 30 s after they go, MiB", residentMebibytes(target) - memoryBefore,
                  10);
}

// What the processes that hold idle connections tell the benchmark.
struct HeldTally {
    std::atomic<int> reopened = 0;
    std::atomic<bool> stopping = false;
};

// Holds `count` idle connections in a process of its own until told to stop, or for 40 s at most, and opens
// again each that the server closes.
pid_t holdIdleConnections(int port, int count, HeldTally& tally) {
    const pid_t holder = fork();
    if (holder != 0) {
        return holder;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const auto begin = steady_clock::now();
    std::vector<int> idle(static_cast<std::size_t>(count), -1);
    while (!tally.stopping && steady_clock::now() - begin < IDLE_CONNECTIONS_HELD + 10s) {
        const auto next = steady_clock::now() + 100ms;
        int opened = 0;
        for (int& client : idle) {
            if (opened == OPENED_AT_ONCE) {
                break;
            }
            char byte = 0;
            if (client >= 0 && recv(client, &byte, 1, MSG_DONTWAIT | MSG_PEEK) < 0 &&
                (errno == EAGAIN || errno == EWOULDBLOCK)) {
                continue; // still open
            }
            if (client >= 0) {
                close(client);
                ++tally.reopened;
            }
            client = connectingSocket(port);
            ++opened;
        }
        std::this_thread::sleep_until(next);
    }
    for (const int client : idle) {
        if (client >= 0) {
            close(client);
        }
    }
    _exit(0);
}

// Idle connections held for 30 s, and each that the server closes opened again, well beyond the open files
// that it has: whether another client is served meanwhile, how often the server says so, and what it keeps.
void measureFullTable(Report& report, const Target& target) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const int holderCount = (IDLE_CONNECTIONS + static_cast<int>(files.rlim_cur) - 501) /
                            std::max(1000, static_cast<int>(files.rlim_cur) - 500);
    const int eachHolds = (IDLE_CONNECTIONS + holderCount - 1) / holderCount;
    const auto refusalLines = [&] {
        const std::string errors = target.child->errors();
        int lines = 0;
        for (std::size_t at = 0; (at = errors.find("refusing new connections", at)) != std::string::npos;
             ++at) {
            ++lines;
        }
        return lines;
    };
    const int linesBefore = refusalLines();
    const double memoryBefore = residentMebibytes(target);
    auto* tally =
        new (mmap(nullptr, sizeof(HeldTally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))
            HeldTally;
    const auto begin = steady_clock::now();
    std::vector<pid_t> holders;
    for (int held = 0; held < IDLE_CONNECTIONS; held += eachHolds) {
        holders.push_back(
            holdIdleConnections(target.port, std::min(eachHolds, IDLE_CONNECTIONS - held), *tally));
    }
    std::this_thread::sleep_for(10s); // once they are all open
    double memoryHeld = residentMebibytes(target);
    std::size_t mostFiles = 0;
    std::vector<double> ordinary;
    for (int i = 0; i < ORDINARY_REQUESTS; ++i) {
        const std::vector<double> one = ordinaryRequests(target, 1, 1s);
        ordinary.push_back(one.front());
        memoryHeld = std::max(memoryHeld, residentMebibytes(target));
        std::error_code ignored;
        const auto files = fs::directory_iterator("/proc/" + std::to_string(target.process) + "/fd", ignored);
        mostFiles = std::max<std::size_t>(mostFiles, std::distance(fs::begin(files), fs::end(files)));
    }
    const int lines = refusalLines() - linesBefore;
    const double seconds = std::chrono::duration<double>(steady_clock::now() - begin).count();
    tally->stopping = true;
    for (const pid_t holder : holders) {
        waitpid(holder, nullptr, 0);
    }
    const int reopened = tally->reopened;
    munmap(tally, sizeof(HeldTally));
    std::this_thread::sleep_for(AFTER_AN_ATTACK);
    const std::string what = std::to_string(IDLE_CONNECTIONS) + " idle connections";
    report.note(what + ": files open in the server, the most", static_cast<double>(mostFiles));
    report.note(what + ": closed by the server and opened again", reopened);
    report.atLeast(
        what + ": ordinary requests answered 200, of 20",
        static_cast<double>(std::ranges::count_if(ordinary, [](double each) { return each >= 0; })),
        ORDINARY_REQUESTS);
    report.note(what + ": the slowest ordinary answer, ms", percentile(waited(ordinary), 100));
    report.note(what + ": resident memory, MiB", memoryHeld);
    report.atMost(what + ": lines of refusal on standard error, a second", lines / seconds, 1);
    report.atMost(what + ": memory kept 30 s after they go, MiB", residentMebibytes(target) - memoryBefore,
                  10);
}

// Bytes of the first answer's body that arrive before the connection is closed.
std::size_t firstBodyReceived(const RawConnection::Answer& answer) {
    const std::size_t end = answer.bytes.find("\r\n\r\n");
    return end == std::string::npos ? 0 : std::min(answer.bytes.size() - end - 4, SONG_BYTES);
}

void measurePipelining(Report& report, const Target& target) {
    const std::string song =
        "GET /" + target.applicationId + "/v1/files/media/Mus2.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // Of 2 KB each, as a browser's with its cookies may be: more than the server reads at once.
    const std::string padded =
        song.substr(0, song.size() - 2) + "X-Padding: " + std::string(2000, 'p') + "\r\n\r\n";
    std::size_t threeInOne = SONG_BYTES;
    std::size_t oneAndMore = SONG_BYTES;
    for (int run = 0; run < PIPELINED_RUNS; ++run) {
        threeInOne = std::min(
            threeInOne,
            firstBodyReceived(
                RawConnection(target.port).exchange(padded + padded + padded, {}, 0, {}, LONGEST_SONG * 3)));
        oneAndMore = std::min(oneAndMore, firstBodyReceived(RawConnection(target.port)
                                                                .exchange(song, std::string(10 * 1000, 'x'),
                                                                          10, {}, LONGEST_SONG * 3)));
    }
    report.atLeast("3 songs asked for in one write, 2 KB each: bytes of the first that arrive, fewest of 3",
                   static_cast<double>(threeInOne), static_cast<double>(SONG_BYTES));
    report.atLeast("A song asked for with 100 KB more: bytes of it that arrive, fewest of 3",
                   static_cast<double>(oneAndMore), static_cast<double>(SONG_BYTES));
}

// Sends `head`, then `eachSecond` bytes of `rest` every second, until the server closes the connection:
// answers the seconds that took, and the status.
std::pair<double, int> secondsUntilClosed(const Target& target, const std::string& head,
                                          const std::string& rest, std::size_t eachSecond) {
    RawConnection connection(target.port);
    const auto begin = steady_clock::now();
    connection.trickle(head);
    for (std::size_t at = 0; steady_clock::now() - begin < LONGEST_DEADLINE; at += eachSecond) {
        if (connection.closed()) {
            break;
        }
        connection.trickle(std::string_view(rest).substr(at % rest.size(), eachSecond));
        for (int tenth = 0; tenth < 10 && !connection.closed(); ++tenth) {
            std::this_thread::sleep_for(100ms);
        }
    }
    return {std::chrono::duration<double>(steady_clock::now() - begin).count(), connection.status()};
}

void measureDeadlines(Report& report, const Target& target) {
    std::pair<double, int> slowHeader, slowBody;
    std::thread header([&] {
        slowHeader =
            secondsUntilClosed(target, "G",
                               "ET / HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                   repeated([](int i) { return "X-" + std::to_string(i) + ": y\r\n"; }, 100),
                               1);
    });
    slowBody =
        secondsUntilClosed(target,
                           "POST /v1/data/Player HTTP/1.1\r\nHost: 127.0.0.1\r\n" + target.authorised() +
                               "Content-Type: application/json\r\nContent-Length: 262144\r\n\r\n",
                           std::string(1000, ' '), 1000);
    header.join();
    report.atMost("A header at a byte a second: closed after, s", slowHeader.first, 6);
    report.note("A header at a byte a second: status", slowHeader.second);
    report.atMost("A body at 1000 bytes a second: closed after, s", slowBody.first, 31);
    report.note("A body at 1000 bytes a second: status", slowBody.second);
}

void measureBodies(Report& report, const Target& target) {
    const std::string post = "POST /v1/data/Player HTTP/1.1\r\nHost: 127.0.0.1\r\n" + target.authorised() +
                             "Content-Type: application/json\r\n";
    const Flooded huge = flood(target, post + "Content-Length: 1000000000\r\n\r\n",
                               std::string(64 * 1024, ' '), FLOOD_CHUNKS, {});
    report.note("A body declared as 1 GB: status", huge.status);
    report.note("A body declared as 1 GB: answered after, ms", huge.milliseconds);
    report.atMost("A body declared as 1 GB: KiB read of it", huge.bytesRead / KIB, 64);

    RawConnection hugeAsked(target.port);
    report.note(
        "The same, with Expect: 100-continue: status",
        hugeAsked.exchange(post + "Content-Length: 1000000000\r\nExpect: 100-continue\r\n\r\n", {}, 0, {}, 3s)
            .status);
    const std::string record = R"({"playerID": "bench", "credits": 1})";
    RawConnection asked(target.port);
    asked.exchange(post + "Content-Length: " + std::to_string(record.size()) +
                       "\r\nExpect: 100-continue\r\n\r\n",
                   {}, 0, {}, 1s);
    report.note("A record with Expect: 100-continue: first status", asked.status());
    report.note("A record with Expect: 100-continue: status after its body",
                asked.exchange(record, {}, 0, {}, 3s).status);

    const std::string longId = R"({"playerID": ")" + std::string(100 * 1000, 'a') + "\"}";
    report.note("A record with a 100 KB player id: status",
                RawConnection(target.port)
                    .exchange(post + "Content-Length: " + std::to_string(longId.size()) + "\r\n\r\n" + longId)
                    .status);
}

void measureMixedRequests(Report& report, const Target& target) {
    const std::string record = R"({"playerID": "mixed", "credits": 1})";
    const std::string post =
        "POST /v1/data/Player HTTP/1.1\r\nHost: 127.0.0.1\r\n" + target.authorised() +
        "Content-Type: application/json\r\nContent-Length: " + std::to_string(record.size()) + "\r\n\r\n" +
        record;
    const std::string requests[]{
        "GET /time/scripts/clock-8/time_request.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
        "GET /v1/data/Player?where=PlayerID%3D%27mixed%27 HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
            target.authorised() + "\r\n",
        post,
        "GET /" + target.applicationId + "/v1/files/media/Mus2.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
    };
    std::atomic<int> answered = 0;
    std::vector<std::thread> clients;
    for (int client = 0; client < PARALLEL_CLIENTS; ++client) {
        clients.emplace_back([&, client] {
            for (int i = 0; i < REQUESTS_EACH; ++i) {
                try {
                    const int status =
                        RawConnection(target.port)
                            .exchange(requests[(client + i) % std::size(requests)], {}, 0, {}, 10s)
                            .status;
                    answered += status == 200 || status == 204 ? 1 : 0;
                } catch (const std::system_error&) {
                }
            }
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    report.atLeast("600 mixed requests from 50 clients: answered", answered,
                   PARALLEL_CLIENTS * REQUESTS_EACH);
}

void measure(Report& report, const Target& target) {
    report.heading("The backend: " + target.name);
    const std::string limits =
        Files::read("/proc/" + std::to_string(target.process) + "/limits").value_or("");
    const std::size_t openFiles = limits.find("Max open files");
    report.note("Open files it may hold",
                openFiles == std::string::npos ? 0 : std::stod(limits.substr(openFiles + 14)));
    report.note("Resident memory at rest, MiB", residentMebibytes(target));
    measureMixedRequests(report, target);
    measureHeaders(report, target);
    measureBodies(report, target);
    measureSlowClients(report, target);
    measureDeadlines(report, target);
    measurePipelining(report, target);
    measureSlowReaders(report, target);
    measureFullTable(report, target);
}

} // namespace

void measureBackends(Report& report) {
    // Enough for the slow clients, and for the server's side of them where it runs inside this process; the
    // idle connections, more than one process may hold, are shared among processes of their own.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    const std::string limit =
        "--nofile=" + std::to_string(FULL_TABLE_FILES) + ":" + std::to_string(FULL_TABLE_FILES);

    const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
    {
        const TemporaryFolder data;
        const ChildProcess backend(
            {"prlimit", limit, programs / "zorvane-backend", "--data-dir", data.path()});
        measure(report, targetOf("zorvane-backend", backend, data.path() / "settings.json"));
    }
    const TemporaryFolder data;
    const ChildProcess game({"prlimit", limit, programs / "zorvane", "--data-dir", data.path()});
    const Target inTheGame = targetOf("inside the game", game, data.path() / "backend/settings.json");
    std::this_thread::sleep_for(UNTIL_WELL_INTO_THE_TITLE);
    measure(report, inTheGame);
}

} // namespace zorvane
