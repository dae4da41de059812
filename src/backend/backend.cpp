/*
 * Answers HTTP requests for player records, songs and the time from one table of routes. The HTTP
 * server calls in twice for a request: after the header, where an unknown path or a wrong key is
 * refused, and after the body, where the route's handler runs. Handlers report a client's mistake
 * by throwing a refusal, which becomes a JSON message. They run on the server's threads, so what
 * they share is either constant, like the account and the routes, or, like the shelf of songs,
 * behind a lock.
 */
#include "backend/backend.hpp"

#include "backend/account.hpp"
#include "backend/http_server.hpp"
#include "backend/player_table.hpp"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>

namespace zorvane {

namespace {

using Json = nlohmann::json;

constexpr int TRACK_COUNT = 49;
// As long as a lookup can ask for: its address, with every byte of the id escaped, stays under the limit.
constexpr std::size_t PLAYER_ID_BYTES = 1024;

// Indexed by the fields of `std::tm`, which count weekdays from Sunday and months from January,
// both from 0.
constexpr std::array WEEKDAYS{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array MONTHS{"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};

// Thrown by a route to answer with a 4xx status.
struct Refusal {
    int status;
    const char* message;
};

HttpAnswer answer(const Json& body) {
    return {.status = 200, .body = body.dump(), .contentType = "application/json"};
}

HttpAnswer refuse(const Refusal& refusal) {
    HttpAnswer refused = answer({{"message", refusal.message}});
    refused.status = refusal.status;
    return refused;
}

// The only condition there is: PlayerID='id', with every quote inside the id doubled.
std::optional<std::string> playerIdIn(std::string_view where) {
    constexpr std::string_view OPENING = "PlayerID='";
    // The closing quote is looked for after the opening one, so that a single quote cannot serve
    // as both: PlayerID=' is refused, while PlayerID='' gives an empty id.
    if (!where.starts_with(OPENING) || !where.substr(OPENING.size()).ends_with('\'')) {
        return std::nullopt;
    }
    const std::string_view quoted = where.substr(OPENING.size(), where.size() - OPENING.size() - 1);
    std::string id;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        // Steps over the first quote of a pair and keeps the second: O''Brien gives O'Brien. A
        // quote that stands alone, in the middle or at the end, makes the condition unreadable.
        if (quoted[i] == '\'' && (++i == quoted.size() || quoted[i] != '\'')) {
            return std::nullopt;
        }
        id += quoted[i];
    }
    return id;
}

Json recordIn(const HttpRequest& request) {
    // A record is flat, and a deeply nested one would overflow the stack when written out again.
    const auto onlyFlat = [](int depth, Json::parse_event_t, Json&) {
        // The record's own keys and values are at depth 1. The first item inside a nested list or
        // object is at depth 2 and ends the parsing there, before any deeper level is built.
        if (depth > 1) {
            throw Refusal{400, "A record holds no lists or objects"};
        }
        return true;
    };
    Json record = Json::parse(request.body, onlyFlat, false);
    // A malformed body is not an object either, as the parser reports it by its result. The test
    // for an object comes first because looking up a name in another kind of value throws. A
    // missing playerID is added as null by the lookup, and so fails the test for a string.
    if (!record.is_object() || !record["playerID"].is_string() || record["playerID"] == "") {
        throw Refusal{400, "The body must be a JSON object with a playerID"};
    }
    if (record["playerID"].get_ref<const std::string&>().size() > PLAYER_ID_BYTES) {
        throw Refusal{413, "A player id has at most 1024 bytes"};
    }
    return record;
}

// One copy of each song that is being sent, shared by all its readers and given back to the system when the
// last of them is done, so that a thousand readers cost one song.
class SongShelf {
public:
    // Null when the file cannot be read.
    SharedBytes song(const std::filesystem::path& file) {
        // Held while the file is read too, so that two requests at once for a song share one copy.
        // A request for another song waits meanwhile.
        const std::scoped_lock lock(guard);
        // Also clears the empty entry that a failed read leaves, so a file that was missing is
        // tried again at the next request.
        std::erase_if(songs, [](const auto& entry) { return entry.second.expired(); });
        std::weak_ptr<const std::string_view>& shelved = songs[file];
        SharedBytes song = shelved.lock();
        if (!song) {
            song = read(file);
            // A weak reference: the shelf finds a song that is in use but does not keep it in
            // memory.
            shelved = song;
        }
        return song;
    }

private:
    // Into pages of its own, which go back to the system as a whole once it is freed.
    static SharedBytes read(const std::filesystem::path& file) {
        const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
            if (descriptor >= 0) {
                close(descriptor);
            }
            return nullptr;
        }
        const auto size = static_cast<std::size_t>(status.st_size);
        // A mapping of no bytes is an error, so an empty file gets no pages and becomes an empty
        // view, which the deleter below knows not to unmap.
        void* pages = size == 0
                          ? nullptr
                          : mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        std::size_t done = 0;
        while (pages != MAP_FAILED && done < size) {
            // A read may give less than was asked. One that gives nothing before `size` is reached
            // means that the file has shrunk since it was measured, and the song counts as
            // unreadable.
            const ssize_t got = ::read(descriptor, static_cast<char*>(pages) + done, size - done);
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        close(descriptor);
        if (pages == MAP_FAILED || done < size) {
            if (pages != MAP_FAILED && pages != nullptr) {
                munmap(pages, size);
            }
            return nullptr;
        }
        if (pages != nullptr) {
            // The readers share these pages, so from here on nobody can write to them.
            mprotect(pages, size, PROT_READ);
        }
        // The view's size is also the length to unmap, so it must stay that of the whole mapping.
        return {new std::string_view(static_cast<const char*>(pages), size),
                [](const std::string_view* bytes) {
                    if (!bytes->empty()) {
                        munmap(const_cast<char*>(bytes->data()), bytes->size());
                    }
                    delete bytes;
                }};
    }

    std::mutex guard;
    std::map<std::filesystem::path, std::weak_ptr<const std::string_view>> songs;
};

} // namespace

class Backend::Server {
public:
    // The members are built in the order of their declaration, not of this list. The account comes
    // before the players, as opening it creates the folder that their file is in. The HTTP server
    // comes last, as a request may arrive as soon as it exists.
    explicit Server(Options given)
        : options(std::move(given)), account(Account::open(options.dataDirectory)),
          players(options.dataDirectory / "players.sqlite"),
          http(options.host, options.port,
               {.refuseEarly = [this](const HttpRequest& request) { return refuseEarly(request); },
                .answer = [this](const HttpRequest& request) { return route(request); }}) {
        // Replaces a 0, which asks for any free port, by the port that was given.
        options.port = http.port();
    }

    Options options;
    const Account account;

private:
    using Handler = HttpAnswer (Server::*)(const HttpRequest&, const std::smatch&);

    struct Route {
        std::string_view method;
        std::regex path;
        bool needsKey;
        Handler handler;
    };

    // The pattern must match the whole path. `match` points into the request's path, so the
    // request has to outlive it.
    const Route* routeOf(const HttpRequest& request, std::smatch& match) const {
        const auto found = std::ranges::find_if(routes, [&](const Route& each) {
            return each.method == request.method && std::regex_match(request.path, match, each.path);
        });
        return found == routes.end() ? nullptr : &*found;
    }

    // Before a body is read, so that nobody without the key can make the server read one.
    std::optional<HttpAnswer> refuseEarly(const HttpRequest& request) const {
        std::smatch match;
        const Route* found = routeOf(request, match);
        // An unknown path gives 404 with or without a key.
        if (!found) {
            return HttpAnswer{.status = 404};
        }
        if (found->needsKey && !admits(request)) {
            return refuse({401, "Wrong application id or key"});
        }
        return std::nullopt;
    }

    // Does not check the key again: it relies on the HTTP server having asked `refuseEarly` first.
    HttpAnswer route(const HttpRequest& request) {
        std::smatch match;
        const Route* found = routeOf(request, match);
        try {
            return found ? (this->*found->handler)(request, match) : HttpAnswer{.status = 404};
        } catch (const Refusal& refusal) {
            // A `Refusal` is not a `std::exception`, so it needs a handler of its own. Other
            // errors are logged, and the client learns no more than the status.
            return refuse(refusal);
        } catch (const std::exception& error) {
            std::cerr << "backend: " << error.what() << '\n';
            return {.status = 500};
        }
    }

    bool admits(const HttpRequest& request) const {
        return account.admits(request.header("application-id"), request.header("secret-key"));
    }

    HttpAnswer findPlayer(const HttpRequest& request, const std::smatch&) {
        const std::optional<std::string> playerId = playerIdIn(request.parameter("where"));
        if (!playerId) {
            throw Refusal{400, "The query must be where=PlayerID='id'"};
        }
        Json records = Json::array();
        for (const PlayerTable::Row& row : players.find(*playerId)) {
            records.push_back(Json::parse(row.record));
            // The id comes from the table's row and replaces an "objectId" that the client may
            // have put into its record.
            records.back()["objectId"] = row.objectId;
        }
        return answer({{"totalObjects", records.size()}, {"data", records}});
    }

    HttpAnswer createPlayer(const HttpRequest& request, const std::smatch&) {
        const Json record = recordIn(request);
        // The record is constant here, so this lookup needs the playerID to exist, which
        // `recordIn` has made sure of.
        return answer({{"objectId", players.create(record["playerID"].get<std::string>(), record.dump())}});
    }

    HttpAnswer updatePlayer(const HttpRequest& request, const std::smatch& match) {
        const Json record = recordIn(request);
        const std::string objectId = match[1];
        if (!players.update(objectId, record["playerID"].get<std::string>(), record.dump())) {
            throw Refusal{404, "No such record"};
        }
        return answer({{"objectId", objectId}});
    }

    HttpAnswer sendSong(const HttpRequest&, const std::smatch& match) {
        // The pattern lets through one or two digits without a leading zero, so the conversion
        // cannot fail. It also lets through 50 to 99, which the limit below refuses.
        const int track = std::stoi(match[2]);
        if (match[1] != account.applicationId || track > TRACK_COUNT) {
            throw Refusal{404, "No such song"};
        }
        SharedBytes song = shelf.song(options.songsDirectory / ("Mus" + std::to_string(track) + ".mp3"));
        if (!song) {
            throw Refusal{404, "No such song"};
        }
        // The answer holds a share of the song, which keeps its pages mapped until the last byte
        // is sent, without a copy.
        return {.status = 200, .contentType = "audio/mpeg", .sharedBody = std::move(song)};
    }

    HttpAnswer tellTime(const HttpRequest&, const std::smatch&) {
        const std::time_t now = std::chrono::system_clock::to_time_t(options.now());
        std::tm local{};
        // `localtime` would share one result among the server's threads.
        localtime_r(&now, &local);
        std::ostringstream date;
        // Gives a text such as "Friday, 1 March 2024", with no zero before the day. `tm_year`
        // counts from 1900.
        date << WEEKDAYS.at(local.tm_wday) << ", " << local.tm_mday << ' ' << MONTHS.at(local.tm_mon) << ' '
             << local.tm_year + 1900;
        return answer({{"date", date.str()},
                       {"hours", local.tm_hour},
                       {"minutes", local.tm_min},
                       {"seconds", local.tm_sec}});
    }

    HttpAnswer answerProbe(const HttpRequest&, const std::smatch&) { return {.status = 204}; }

    // The patterns see the path with its escapes already decoded, so an escaped slash counts as a
    // slash and cannot be part of an id.
    const std::vector<Route> routes{
        {"GET", std::regex("/v1/data/Player"), true, &Server::findPlayer},
        {"POST", std::regex("/v1/data/Player"), true, &Server::createPlayer},
        {"PUT", std::regex("/v1/data/Player/([^/]{1,64})"), true, &Server::updatePlayer},
        {"GET", std::regex(R"(/([^/]{1,128})/v1/files/media/Mus([1-9][0-9]?)\.mp3)"), false,
         &Server::sendSong},
        {"GET", std::regex(R"(/time/scripts/clock-8/time_request\.php)"), false, &Server::tellTime},
        {"GET", std::regex("/"), false, &Server::answerProbe},
    };
    PlayerTable players;
    SongShelf shelf;
    // Last, so that it stops serving before the rest goes.
    HttpServer http;
};

Backend::Backend(Options options) : server(std::make_unique<Server>(std::move(options))) {}

// Defined here, where `Server` is a complete type, as the `unique_ptr` needs to delete it.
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
