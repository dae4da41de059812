#include "backend/backend.hpp"

#include "backend/account.hpp"
#include "backend/player_table.hpp"
#include "backend/worker_pool.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <array>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace zorvane {

namespace {

using httplib::Request;
using httplib::Response;
using Json = nlohmann::json;

constexpr std::size_t MAX_BODY_BYTES = 256 * 1024;
// A game needs six at once (four downloads, a cloud request and the time); the rest are for other games and
// for clients that are slow to send their requests.
constexpr std::size_t WORKER_LIMIT = 64;
constexpr int TRACK_COUNT = 49;

constexpr std::array WEEKDAYS{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array MONTHS{"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};

// Thrown by a route to answer with a 4xx status.
struct Refusal {
    int status;
    const char* message;
};

void answer(Response& response, const Json& body) {
    response.set_content(body.dump(), "application/json");
}

void refuse(Response& response, const Refusal& refusal) {
    response.status = refusal.status;
    answer(response, {{"message", refusal.message}});
}

// The only condition there is: PlayerID='id', with every quote inside the id doubled.
std::optional<std::string> playerIdIn(std::string_view where) {
    constexpr std::string_view OPENING = "PlayerID='";
    if (!where.starts_with(OPENING) || !where.substr(OPENING.size()).ends_with('\'')) {
        return std::nullopt;
    }
    const std::string_view quoted = where.substr(OPENING.size(), where.size() - OPENING.size() - 1);
    std::string id;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\'' && (++i == quoted.size() || quoted[i] != '\'')) {
            return std::nullopt;
        }
        id += quoted[i];
    }
    return id;
}

Json recordIn(const Request& request) {
    // A record is flat, and a deeply nested one would overflow the stack when written out again.
    const auto onlyFlat = [](int depth, Json::parse_event_t, Json&) {
        if (depth > 1) {
            throw Refusal{400, "A record holds no lists or objects"};
        }
        return true;
    };
    Json record = Json::parse(request.body, onlyFlat, false);
    if (!record.is_object() || !record["playerID"].is_string() || record["playerID"] == "") {
        throw Refusal{400, "The body must be a JSON object with a playerID"};
    }
    return record;
}

// The size limit only holds for a plain body of a declared length. Nor may a reply be made to swell: one
// header has room to ask for thousands of copies of a song.
httplib::Server::HandlerResponse refuseUnboundedRequests(const Request& request, Response& response) {
    const bool mayHaveBody = request.method != "GET" && request.method != "HEAD";
    if (request.has_header("Transfer-Encoding") || (mayHaveBody && !request.has_header("Content-Length"))) {
        refuse(response, {411, "A body needs a Content-Length"});
    } else if (request.has_header("Content-Encoding")) {
        refuse(response, {415, "A body must not be compressed"});
    } else if (request.ranges.size() > 1) {
        // The server cuts whatever is answered into the ranges asked for, a refusal too: left as they are, a
        // few kilobytes of ranges would swell this refusal to hundreds. The request is the server's own
        // object, handed over read-only.
        const_cast<Request&>(request).ranges.clear();
        refuse(response, {416, "One range at most"});
    } else {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    return httplib::Server::HandlerResponse::Handled;
}

} // namespace

class Backend::Server {
public:
    explicit Server(Options given)
        : options(std::move(given)), account(Account::open(options.dataDirectory)),
          players(options.dataDirectory / "players.sqlite") {
        http.Get("/v1/data/Player", route(&Server::findPlayer));
        http.Post("/v1/data/Player", route(&Server::createPlayer));
        http.Put("/v1/data/Player/([^/]{1,64})", route(&Server::updatePlayer));
        http.Get(R"(/([^/]{1,128})/v1/files/media/Mus([1-9][0-9]?)\.mp3)", route(&Server::sendSong));
        http.Get(R"(/time/scripts/clock-8/time_request\.php)", route(&Server::tellTime));
        http.Get("/", [](const Request&, Response& response) { response.status = 204; }); // for the probe
        listen();
    }

    ~Server() {
        http.stop();
        listener.join();
    }

    Options options;
    const Account account;

private:
    httplib::Server::Handler route(void (Server::*handler)(const Request&, Response&)) {
        return [this, handler](const Request& request, Response& response) {
            try {
                (this->*handler)(request, response);
            } catch (const Refusal& refusal) {
                refuse(response, refusal);
            } catch (const std::exception& error) {
                std::cerr << "backend: " << error.what() << '\n';
                response.status = 500;
            }
        };
    }

    void listen() {
        http.new_task_queue = [] { return new WorkerPool(WORKER_LIMIT); };
        http.set_pre_routing_handler(refuseUnboundedRequests);
        http.set_payload_max_length(MAX_BODY_BYTES);
        http.set_keep_alive_max_count(1); // an idle connection would hold up the shutdown
        http.set_tcp_nodelay(true);
        // The default would let two backends share one port.
        http.set_socket_options([](int socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });

        const int wanted = options.port;
        if (wanted == 0 ? (options.port = http.bind_to_any_port(options.host)) < 0
                        : !http.bind_to_port(options.host, wanted)) {
            throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(wanted));
        }
        listener = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) { // until then, `stop` would go unheard
            std::this_thread::yield();
        }
    }

    void authorise(const Request& request) const {
        if (!account.admits(request.get_header_value("application-id"),
                            request.get_header_value("secret-key"))) {
            throw Refusal{401, "Wrong application id or key"};
        }
    }

    void findPlayer(const Request& request, Response& response) {
        authorise(request);
        const std::optional<std::string> playerId = playerIdIn(request.get_param_value("where"));
        if (!playerId) {
            throw Refusal{400, "The query must be where=PlayerID='id'"};
        }
        Json records = Json::array();
        for (const PlayerTable::Row& row : players.find(*playerId)) {
            records.push_back(Json::parse(row.record));
            records.back()["objectId"] = row.objectId;
        }
        answer(response, {{"totalObjects", records.size()}, {"data", records}});
    }

    void createPlayer(const Request& request, Response& response) {
        authorise(request);
        const Json record = recordIn(request);
        answer(response,
               {{"objectId", players.create(record["playerID"].get<std::string>(), record.dump())}});
    }

    void updatePlayer(const Request& request, Response& response) {
        authorise(request);
        const Json record = recordIn(request);
        const std::string objectId = request.matches[1];
        if (!players.update(objectId, record["playerID"].get<std::string>(), record.dump())) {
            throw Refusal{404, "No such record"};
        }
        answer(response, {{"objectId", objectId}});
    }

    void sendSong(const Request& request, Response& response) {
        const int track = std::stoi(request.matches[2]);
        if (request.matches[1] != account.applicationId || track > TRACK_COUNT) {
            throw Refusal{404, "No such song"};
        }
        std::ifstream file(options.songsDirectory / ("Mus" + std::to_string(track) + ".mp3"),
                           std::ios::binary);
        std::ostringstream bytes;
        if (!(bytes << file.rdbuf())) {
            throw Refusal{404, "No such song"};
        }
        response.set_content(bytes.str(), "audio/mpeg");
    }

    void tellTime(const Request&, Response& response) {
        const std::time_t now = std::chrono::system_clock::to_time_t(options.now());
        std::tm local{};
        localtime_r(&now, &local);
        std::ostringstream date;
        date << WEEKDAYS.at(local.tm_wday) << ", " << local.tm_mday << ' ' << MONTHS.at(local.tm_mon) << ' '
             << local.tm_year + 1900;
        answer(response, {{"date", date.str()},
                          {"hours", local.tm_hour},
                          {"minutes", local.tm_min},
                          {"seconds", local.tm_sec}});
    }

    PlayerTable players;
    httplib::Server http;
    std::thread listener;
};

Backend::Backend(Options options) : server(std::make_unique<Server>(std::move(options))) {}

Backend::~Backend() = default;

std::string Backend::address() const {
    const std::string& host = server->options.host;
    const bool isIPv6 = host.find(':') != std::string::npos;
    return "http://" + (isIPv6 ? "[" + host + "]" : host) + ":" + std::to_string(server->options.port);
}

const std::string& Backend::applicationId() const {
    return server->account.applicationId;
}

const std::string& Backend::secretKey() const {
    return server->account.secretKey;
}

} // namespace zorvane
