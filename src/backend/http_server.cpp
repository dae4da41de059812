#include "backend/http_server.hpp"

#include "backend/connection_arena.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/dynamic_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/status.hpp>

#include <linux/sockios.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <charconv>
#include <iostream>
#include <limits>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace zorvane {

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
// Of the strand's own type, rather than Asio's general one, which takes the heap for each operation.
using Strand = asio::strand<asio::io_context::executor_type>;
using Socket = tcp::socket::rebind_executor<Strand>::other;
using Timer = asio::basic_waitable_timer<Clock, asio::wait_traits<Clock>, Strand>;

// What a request may be. The header holds the request line and the header lines.
constexpr std::size_t HEADER_BYTES = 16 * 1024;
constexpr std::size_t LINE_BYTES = 8 * 1024; // a header line, or the target of the request line
constexpr std::size_t HEADER_LINES = 100;
constexpr std::size_t BODY_BYTES = 256 * 1024;
// A read takes no more than this, and the buffer holds no more than a header and one read: a request
// refused for its size has had a few kilobytes read beyond its limit, and one refused for any reason, with
// what is read while the client is given time to see the refusal, at most MOST_READ_BYTES.
constexpr std::size_t READ_BYTES = 4096;
constexpr std::size_t MOST_READ_BYTES = 64 * 1024;
// What the system holds of an answer that the client does not take (it counts twice as much for itself).
// Left to itself it grows to megabytes on loopback, for each connection.
constexpr int SEND_BUFFER_BYTES = 64 * 1024;

// Once the client has acknowledged the whole answer, it has this long to close the connection itself, while
// what it still sends is thrown away.
constexpr auto LINGERING = 2s;

// The connections are served by events on these threads. A route's work (SQLite, a song read from the disk)
// runs on them too, so two keep one slow write from holding up every other request.
constexpr int THREADS = 2;
constexpr int STRANDS = 64;
// Open files the connections leave to the rest of the process: the table, the songs, and in the game its own.
constexpr rlim_t FILES_LEFT_FREE = 256;
constexpr auto ACCEPT_AGAIN_AFTER = 100ms;
constexpr auto EVICTED_CLOSES_WITHIN = 1ms;
// The heaps are trimmed once this many connections fewer are open than at the most since the last trim.
constexpr std::size_t TRIM_AFTER_FALL = 64;

// The methods that there are, whether or not a route takes them.
constexpr std::array<std::string_view, 10> METHODS{"GET",     "HEAD",    "POST",  "PUT",   "DELETE",
                                                   "CONNECT", "OPTIONS", "TRACE", "PATCH", "PRI"};

std::string_view view(boost::beast::string_view text) {
    return {text.data(), text.size()};
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

std::string decoded(std::string_view text, bool plusIsBlank) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            int value = 0;
            std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
            result += static_cast<char>(value);
            i += 2;
        } else {
            result += plusIsBlank && text[i] == '+' ? ' ' : text[i];
        }
    }
    return result;
}

std::vector<std::pair<std::string, std::string>> queryOf(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> parameters;
    while (!query.empty()) {
        const std::string_view pair = query.substr(0, query.find('&'));
        query.remove_prefix(std::min(query.size(), pair.size() + 1));
        // A value ends at an "=" too, as it always has here: a client escapes one that belongs to it.
        const std::size_t equals = pair.find('=');
        const std::string_view value = equals == std::string_view::npos
                                           ? ""
                                           : pair.substr(equals + 1, pair.find('=', equals + 1) - equals - 1);
        if (!pair.empty()) {
            parameters.emplace_back(decoded(pair.substr(0, equals), true), decoded(value, true));
        }
    }
    return parameters;
}

// A range as asked: either end may be missing (-1), as in "100-" and "-5".
struct Range {
    long long first = -1;
    long long last = -1;
};

// The ranges of a "Range" header, or nothing when it cannot be read.
std::optional<std::vector<Range>> rangesIn(std::string_view header) {
    constexpr std::string_view UNIT = "bytes=";
    if (!header.starts_with(UNIT)) {
        return std::nullopt;
    }
    header.remove_prefix(UNIT.size());
    std::vector<Range> ranges;
    while (true) {
        Range range;
        const auto number = [&](long long& value) {
            if (!header.empty() && std::isdigit(static_cast<unsigned char>(header[0]))) {
                const auto [end, error] =
                    std::from_chars(header.data(), header.data() + header.size(), value);
                header.remove_prefix(static_cast<std::size_t>(end - header.data()));
            }
        };
        number(range.first);
        if (!header.starts_with('-')) {
            return std::nullopt;
        }
        header.remove_prefix(1);
        number(range.last);
        if ((range.first < 0 && range.last < 0) || (range.last >= 0 && range.first > range.last)) {
            return std::nullopt;
        }
        ranges.push_back(range);
        if (header.empty()) {
            return ranges;
        }
        if (!header.starts_with(',')) {
            return std::nullopt;
        }
        header.remove_prefix(header.find_first_not_of(" \t", 1) == std::string_view::npos
                                 ? header.size()
                                 : header.find_first_not_of(" \t", 1));
    }
}

// The path and query of a target, which may be a whole address ("http://host:port/path?query").
std::string pathOf(std::string_view target) {
    const std::size_t scheme = target.find("://");
    if (target.starts_with('/') || scheme == std::string_view::npos || scheme == 0 ||
        !std::ranges::all_of(target.substr(0, scheme), [](char c) { return std::isalpha(c) != 0; })) {
        return std::string(target);
    }
    const std::size_t path = target.find_first_of("/?", scheme + 3);
    return path == std::string_view::npos ? "/"
           : target[path] == '?'          ? "/" + std::string(target.substr(path))
                                          : std::string(target.substr(path));
}

HttpAnswer refusal(int status, std::string_view message) {
    return {.status = status,
            .body = R"({"message":")" + std::string(message) + "\"}",
            .contentType = "application/json"};
}

// A handler whose operation Asio keeps in the connections' arena rather than in the thread's heap.
template <class Function>
struct InArena {
    Function function;
    ConnectionArena* arena;

    using allocator_type = ArenaAllocator<void>;
    allocator_type get_allocator() const noexcept { return allocator_type(*arena); }

    template <class... Arguments>
    void operator()(Arguments&&... arguments) {
        function(std::forward<Arguments>(arguments)...);
    }
};

template <class Function>
InArena<Function> inArena(ConnectionArena& arena, Function function) {
    return {std::move(function), &arena};
}

void nameThisThread() {
    pthread_setname_np(pthread_self(), "backend");
}

// Raises the process's open-file limit as far as it may go, and answers it.
rlim_t openFileLimit() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < files.rlim_max) {
        rlimit raised = files;
        raised.rlim_cur = files.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
            files = raised;
        }
    }
    return files.rlim_cur;
}

} // namespace

std::string HttpRequest::header(std::string_view name) const {
    const auto found = std::ranges::find_if(
        headers, [&](const auto& header) { return equalIgnoringCase(header.first, name); });
    return found == headers.end() ? "" : found->second;
}

bool HttpRequest::hasHeader(std::string_view name) const {
    return std::ranges::any_of(headers,
                               [&](const auto& header) { return equalIgnoringCase(header.first, name); });
}

std::string HttpRequest::parameter(std::string_view name) const {
    const auto found =
        std::ranges::find_if(query, [&](const auto& parameter) { return parameter.first == name; });
    return found == query.end() ? "" : found->second;
}

struct HttpServer::State {
    Handlers handlers;
    HttpDeadlines deadlines;
    std::size_t fileLimit = 0;
    std::size_t connectionLimit = 0;
    // The connections in the table: those open, less those being closed.
    std::atomic<std::size_t> connections = 0;
    std::atomic<std::size_t> mostSinceTrimmed = 0;
    // Before everything that the connections use, which it holds.
    ConnectionArena arena;
    // The connections that have sent nothing yet, the oldest first: the first to go when the table is full.
    std::mutex silentLock;
    std::list<Connection*, ArenaAllocator<Connection*>> silent{ArenaAllocator<Connection*>(arena)};
    std::mutex refusalLock;
    std::string refusedWhy;
    std::size_t refusedUntold = 0;
    Clock::time_point lastTold{};
    // Destroyed before the members above, which the connections that it still holds use.
    asio::io_context context{THREADS};
    tcp::acceptor acceptor{context};
    asio::steady_timer acceptAgain{context};
    asio::steady_timer housekeeping{context};
    // Shared by the connections in turn, rather than one made for each, which would take the thread's heap.
    std::vector<Strand> strands;
    std::size_t nextStrand = 0;
    std::vector<std::thread> threads;

    void accept();
    void admit(Socket&& socket);
    void acceptAfter(std::chrono::milliseconds wait);
    // Closes the oldest connection that has sent nothing, to make room for a new one; false when there is
    // none.
    bool evictOldestSilent();
    // Says on standard error why connections are turned away: at once, then at most once a `checksEvery`,
    // with the number turned away since the line before.
    void tellRefusal(const std::string& why);
    void tellRefusalsLocked();
    void keepHouse();
};

class HttpServer::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Socket&& accepted, State& state)
        : socket(std::move(accepted)), timer(socket.get_executor()), state(state), opened(Clock::now()) {
        error_code ignored;
        socket.non_blocking(true, ignored); // what it drains after the answer is read as it comes
        socket.set_option(asio::socket_base::send_buffer_size(SEND_BUFFER_BYTES), ignored);
    }

    Connection(const Connection&) = delete;
    ~Connection() { leaveTable(); }

    void start() {
        awaitBytes();
        watch();
    }

    // Called on its own strand.
    void evict() { close(); }

private:
    friend struct HttpServer::State;

    enum class Phase { Reading, Answering, Lingering, Closed };

    // What reading a request takes, given back once it is answered.
    struct Reading {
        explicit Reading(ConnectionArena& arena)
            : buffer(HEADER_BYTES + READ_BYTES, ArenaAllocator<char>(arena)) {}

        boost::beast::basic_flat_buffer<ArenaAllocator<char>> buffer;
        http::request_parser<http::dynamic_body> parser;
        HttpRequest request;
        std::vector<Range> ranges;
    };

    // Waits for the first bytes without a buffer, so that a connection that sends nothing costs little, nor
    // one that closes without a word.
    void awaitBytes() {
        socket.async_wait(
            tcp::socket::wait_read, inArena(state.arena, [self = shared_from_this()](error_code error) {
                if (self->phase != Phase::Reading) {
                    return;
                }
                if (!error && self->socket.available(error) == 0 && !error) {
                    char byte = 0;
                    const std::size_t got = self->socket.read_some(asio::buffer(&byte, 1), error);
                    if (error == asio::error::would_block || error == asio::error::try_again) {
                        self->awaitBytes();
                        return;
                    }
                    if (!error && got == 1) {
                        self->startReading();
                        *static_cast<char*>(self->reading->buffer.prepare(1).data()) = byte;
                        self->received(error, 1);
                        return;
                    }
                }
                if (error) {
                    self->close();
                    return;
                }
                self->startReading();
                self->read();
            }));
    }

    void startReading() {
        leaveSilence();
        // The checks of its deadline and rate count from its first byte from now on, so that the fifth second
        // is not missed by a hair and checked a second later.
        firstByte = Clock::now();
        timer.cancel();
        watch();
        reading = std::allocate_shared<Reading>(ArenaAllocator<Reading>(state.arena), state.arena);
        // It counts, but the limit is checked here.
        reading->parser.header_limit(HEADER_BYTES + READ_BYTES);
        // Checked against the Content-Length before any of the body is read.
        reading->parser.body_limit(std::numeric_limits<std::uint64_t>::max());
    }

    void read() {
        auto& buffer = reading->buffer;
        const std::size_t room = std::min(READ_BYTES, buffer.max_size() - buffer.size());
        socket.async_read_some(
            buffer.prepare(room),
            inArena(state.arena, [self = shared_from_this()](error_code error, std::size_t bytes) {
                self->received(error, bytes);
            }));
    }

    void received(error_code error, std::size_t bytes) {
        if (phase != Phase::Reading) {
            return;
        }
        if (error == asio::error::would_block || error == asio::error::try_again) {
            read();
            return;
        }
        if (error) {
            close(); // the client has gone
            return;
        }
        receivedBytes += bytes;
        auto& buffer = reading->buffer;
        http::request_parser<http::dynamic_body>& parser = reading->parser;
        buffer.commit(bytes);
        while (buffer.size() > 0 && !parser.is_done()) {
            const std::size_t used = parser.put(buffer.data(), error);
            buffer.consume(used);
            headerBytes += headerAccepted ? 0 : used;
            if (!parser.is_header_done() &&
                (error == http::error::header_limit ||
                 (error == http::error::need_more && headerBytes + buffer.size() > HEADER_BYTES))) {
                // The parser takes the request line whole once it has it, and the header's lines after it.
                answer({.status = headerBytes == 0 ? 414 : 431});
                return;
            }
            if (error == http::error::need_more) {
                break;
            }
            if (error) {
                answer({.status = 400});
                return;
            }
            if (parser.is_header_done() && !headerAccepted) {
                if (std::optional<HttpAnswer> refused = acceptHeader()) {
                    answer(std::move(*refused));
                    return;
                }
                headerAccepted = true;
                if (reading->request.method == "GET") {
                    serve(); // a body there would mean nothing
                    return;
                }
                parser.eager(true);
            }
        }
        if (parser.is_done()) {
            serve();
        } else {
            read();
        }
    }

    // Checks the header as a whole, and answers a refusal if there is one. Else `request` is filled.
    std::optional<HttpAnswer> acceptHeader() {
        http::request_parser<http::dynamic_body>& parser = reading->parser;
        HttpRequest& request = reading->request;
        const auto& header = parser.get();
        request.method = std::string(view(header.method_string()));
        if (std::ranges::find(METHODS, request.method) == METHODS.end() ||
            (header.version() != 10 && header.version() != 11)) {
            return HttpAnswer{.status = 400};
        }
        if (header.target().size() > LINE_BYTES) {
            return HttpAnswer{.status = 414};
        }
        if (headerBytes > HEADER_BYTES) {
            return HttpAnswer{.status = 431};
        }
        for (const auto& field : header) {
            if (request.headers.size() == HEADER_LINES ||
                field.name_string().size() + field.value().size() + 2 > LINE_BYTES) {
                return HttpAnswer{.status = 431};
            }
            request.headers.emplace_back(view(field.name_string()), view(field.value()));
        }
        // HTTP/1.1 names the host in exactly one line, whatever the address says.
        const auto hosts = std::ranges::count_if(
            request.headers, [](const auto& field) { return equalIgnoringCase(field.first, "Host"); });
        if ((header.version() == 11 && hosts != 1) || hosts > 1) {
            return refusal(400, "A request names its host once");
        }
        const std::string whole = pathOf(view(header.target()));
        const std::string_view target = whole;
        const std::size_t question = target.find('?');
        request.path = decoded(target.substr(0, question), false);
        request.query = queryOf(question == std::string_view::npos ? "" : target.substr(question + 1));
        answersWithoutBody = request.method == "HEAD";
        if (answersWithoutBody) {
            request.method = "GET";
        }
        if (request.hasHeader("Range")) {
            std::optional<std::vector<Range>> asked = rangesIn(request.header("Range"));
            if (!asked) {
                return HttpAnswer{.status = 416};
            }
            reading->ranges = std::move(*asked);
        }

        // Only a plain body of a declared length can be held to a size. Nor may an answer be made to swell:
        // a few kilobytes of ranges would ask for thousands of copies of a song.
        const bool mayHaveBody = request.method != "GET";
        if (request.hasHeader("Transfer-Encoding") || (mayHaveBody && !request.hasHeader("Content-Length"))) {
            return refusal(411, "A body needs a Content-Length");
        }
        if (request.hasHeader("Content-Encoding")) {
            return refusal(415, "A body must not be compressed");
        }
        if (reading->ranges.size() > 1) {
            reading->ranges.clear();
            return refusal(416, "One range at most");
        }
        if (mayHaveBody && parser.content_length().value_or(0) > BODY_BYTES) {
            return HttpAnswer{.status = 413};
        }
        if (std::optional<HttpAnswer> refused = state.handlers.refuseEarly(request)) {
            return refused;
        }
        if (mayHaveBody && parser.content_length().value_or(0) > 0 &&
            equalIgnoringCase(request.header("Expect"), "100-continue")) {
            constexpr std::string_view GO_ON = "HTTP/1.1 100 Continue\r\n\r\n";
            error_code ignored;
            socket.write_some(asio::buffer(GO_ON), ignored); // to an empty buffer: it does not wait
        }
        return std::nullopt;
    }

    void serve() {
        HttpRequest& request = reading->request;
        request.body = boost::beast::buffers_to_string(reading->parser.get().body().data());
        HttpAnswer answered;
        try {
            answered = state.handlers.answer(request);
        } catch (const std::exception& error) {
            std::cerr << "backend: " << error.what() << '\n';
            answered = {.status = 500};
        }
        answer(std::move(answered));
    }

    // Cuts the body to the range asked for, and answers the header line that says so, if any.
    std::string cutToRange(HttpAnswer& answered) {
        if (answered.status != 200 || !reading || reading->ranges.size() != 1) {
            return "";
        }
        const auto size = static_cast<long long>(body.size());
        long long first = reading->ranges[0].first;
        long long last = reading->ranges[0].last;
        if (first < 0) {
            first = std::max(0LL, size - last);
            last = size - 1;
        } else if (last < 0 || last >= size) {
            last = size - 1;
        }
        if (first >= size || last < first) {
            answered.status = 416;
            body = {};
            return "Content-Range: bytes */" + std::to_string(size) + "\r\n";
        }
        answered.status = 206;
        body = body.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
        return "Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
               std::to_string(size) + "\r\n";
    }

    void answer(HttpAnswer answered) {
        error_code ignored;
        socket.cancel(ignored); // the read under way, when the answer is to a request that came too slowly
        phase = Phase::Answering;
        lastProgress = Clock::now();
        if (answered.sharedBody) {
            sharedBody = std::move(answered.sharedBody);
            body = *sharedBody;
        } else {
            ownBody = std::move(answered.body);
            body = ownBody;
        }
        const std::string range = cutToRange(answered);
        head = "HTTP/1.1 " + std::to_string(answered.status) + " " +
               std::string(view(http::obsolete_reason(static_cast<http::status>(answered.status)))) + "\r\n" +
               (answersWithoutBody ? "Accept-Ranges: bytes\r\n" : "") + "Connection: close\r\n" +
               "Content-Length: " + std::to_string(body.size()) + "\r\n" + range +
               (answered.contentType.empty() ? "" : "Content-Type: " + answered.contentType + "\r\n") +
               "\r\n";
        if (answersWithoutBody) {
            body = {};
        }
        reading.reset(); // the request, its header and the buffer it was read into are done with
        write();
    }

    void write() {
        const std::array<asio::const_buffer, 2> rest{asio::buffer(head) + std::min(written, head.size()),
                                                     asio::buffer(body.data(), body.size()) +
                                                         (written > head.size() ? written - head.size() : 0)};
        socket.async_write_some(
            rest, inArena(state.arena, [self = shared_from_this()](error_code error, std::size_t bytes) {
                self->wrote(error, bytes);
            }));
    }

    void wrote(error_code error, std::size_t bytes) {
        if (phase != Phase::Answering) {
            return;
        }
        if (error == asio::error::would_block || error == asio::error::try_again) {
            write();
            return;
        }
        if (error) {
            close();
            return;
        }
        written += bytes;
        lastProgress = Clock::now();
        if (written < head.size() + body.size()) {
            write();
            return;
        }
        // All of it is with the system now. Closed at once, a connection with bytes unread would be reset,
        // and the reset would throw away what the client has not received yet: so the sending side is shut,
        // what the client still sends is drained, and the connection is closed once the client has it all.
        phase = Phase::Lingering;
        head = {};
        body = {};
        ownBody = {};
        sharedBody.reset();
        socket.shutdown(tcp::socket::shutdown_send, error);
        drain();
    }

    void drain() {
        if (receivedBytes >= MOST_READ_BYTES) {
            return; // nothing more is read: the connection waits for its answer to be taken, and closes
        }
        socket.async_wait(tcp::socket::wait_read,
                          inArena(state.arena, [self = shared_from_this()](error_code error) {
                              if (self->phase != Phase::Lingering) {
                                  return;
                              }
                              std::array<char, READ_BYTES> thrownAway{};
                              while (!error && self->receivedBytes < MOST_READ_BYTES) {
                                  const std::size_t room =
                                      std::min(thrownAway.size(), MOST_READ_BYTES - self->receivedBytes);
                                  self->receivedBytes +=
                                      self->socket.read_some(asio::buffer(thrownAway.data(), room), error);
                              }
                              if (error == asio::error::would_block || error == asio::error::try_again) {
                                  self->drain();
                              } else if (error) {
                                  self->close(); // the client has closed: it has all that it will read
                              }
                          }));
    }

    // Bytes of the answer that the client has not acknowledged yet.
    std::size_t unacknowledged() {
        int bytes = 0;
        return ioctl(socket.native_handle(), SIOCOUTQ, &bytes) == 0 ? static_cast<std::size_t>(bytes) : 0;
    }

    void watch() {
        timer.expires_after(state.deadlines.checksEvery);
        timer.async_wait(inArena(state.arena, [self = shared_from_this()](error_code error) {
            if (!error && self->phase != Phase::Closed) {
                self->check();
            }
        }));
    }

    void check() {
        const auto now = Clock::now();
        const HttpDeadlines& deadlines = state.deadlines;
        if (phase == Phase::Reading && receivedBytes == 0) {
            if (now - opened > deadlines.silence) {
                close();
                return;
            }
        } else if (phase == Phase::Reading) {
            const std::chrono::duration<double> taken = now - firstByte;
            if (taken > deadlines.wholeRequest ||
                (taken > deadlines.rateGrace &&
                 static_cast<double>(receivedBytes) < deadlines.minimumRate * taken.count())) {
                answer({.status = 408});
            }
        } else if (phase == Phase::Answering && now - lastProgress > deadlines.answerStall) {
            close();
            return;
        } else if (phase == Phase::Lingering) {
            const std::size_t unread = unacknowledged();
            if (unread != unreadByClient) {
                unreadByClient = unread;
                lastProgress = now;
            }
            // The client has had the whole answer for a while, or takes none of it.
            if ((unread == 0 && now - lastProgress >= LINGERING) ||
                now - lastProgress > deadlines.answerStall) {
                close();
                return;
            }
        }
        watch();
    }

    void leaveSilence() {
        const std::scoped_lock lock(state.silentLock);
        if (silentPlace) {
            state.silent.erase(*silentPlace);
            silentPlace.reset();
        }
    }

    void leaveTable() {
        leaveSilence();
        if (inTable.exchange(false)) {
            --state.connections;
        }
    }

    void close() {
        if (phase == Phase::Closed) {
            return;
        }
        phase = Phase::Closed;
        error_code ignored;
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        timer.cancel();
        leaveTable();
        reading.reset();
        sharedBody.reset();
        ownBody = {};
        head = {};
    }

    Socket socket;
    Timer timer;
    State& state;
    std::shared_ptr<Reading> reading;
    Phase phase = Phase::Reading;
    const Clock::time_point opened;
    Clock::time_point firstByte{};
    Clock::time_point lastProgress{};
    std::size_t receivedBytes = 0;
    std::size_t headerBytes = 0;
    bool headerAccepted = false;
    bool answersWithoutBody = false;
    std::string head;
    std::string_view body;
    std::string ownBody;
    SharedBytes sharedBody;
    std::size_t written = 0;
    std::size_t unreadByClient = 0;
    // Guarded by the state's `silentLock`.
    std::optional<std::list<Connection*, ArenaAllocator<Connection*>>::iterator> silentPlace;
    std::atomic<bool> inTable = true;
};

void HttpServer::State::accept() {
    acceptor.async_accept(strands[nextStrand++ % strands.size()], [this](error_code error, Socket socket) {
        if (error == asio::error::operation_aborted) {
            return; // shutting down
        }
        if (error) {
            // No file is left, as the rest of the process uses them too: a silent connection makes room, or
            // else the server tries again shortly, not at once.
            if (evictOldestSilent()) {
                acceptAfter(EVICTED_CLOSES_WITHIN);
            } else {
                tellRefusal(error.message());
                acceptAfter(ACCEPT_AGAIN_AFTER);
            }
            return;
        }
        if (connections >= connectionLimit && !evictOldestSilent()) {
            tellRefusal(std::to_string(connectionLimit) + " connections are open, as many as the limit of " +
                        std::to_string(fileLimit) + " open files leaves room for");
            constexpr std::string_view BUSY = "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\n"
                                              "Content-Length: 0\r\n\r\n";
            error_code ignored;
            socket.write_some(asio::buffer(BUSY), ignored);
            socket.close(ignored);
        } else {
            admit(std::move(socket));
        }
        accept();
    });
}

void HttpServer::State::admit(Socket&& socket) {
    auto connection =
        std::allocate_shared<Connection>(ArenaAllocator<Connection>(arena), std::move(socket), *this);
    {
        const std::scoped_lock lock(silentLock);
        connection->silentPlace = silent.insert(silent.end(), connection.get());
    }
    const std::size_t open = ++connections;
    if (open > mostSinceTrimmed) {
        mostSinceTrimmed = open;
    }
    // On its strand, as everything that it does.
    asio::post(connection->socket.get_executor(), inArena(arena, [connection] { connection->start(); }));
}

void HttpServer::State::acceptAfter(std::chrono::milliseconds wait) {
    acceptAgain.expires_after(wait);
    acceptAgain.async_wait([this](error_code waited) {
        if (!waited) {
            accept();
        }
    });
}

bool HttpServer::State::evictOldestSilent() {
    std::shared_ptr<Connection> oldest;
    {
        const std::scoped_lock lock(silentLock);
        while (!oldest && !silent.empty()) {
            Connection* first = silent.front();
            silent.pop_front();
            first->silentPlace.reset();
            oldest = first->weak_from_this().lock(); // none when it is being destroyed, and so leaves anyway
        }
    }
    if (!oldest) {
        return false;
    }
    if (oldest->inTable.exchange(false)) {
        --connections;
    }
    asio::post(oldest->socket.get_executor(), inArena(arena, [oldest] { oldest->evict(); }));
    return true;
}

void HttpServer::State::tellRefusal(const std::string& why) {
    const std::scoped_lock lock(refusalLock);
    refusedWhy = why;
    ++refusedUntold;
    if (Clock::now() - lastTold >= deadlines.checksEvery) {
        tellRefusalsLocked();
    }
}

void HttpServer::State::tellRefusalsLocked() {
    std::cerr << "backend: refusing new connections: " + refusedWhy + " (" + std::to_string(refusedUntold) +
                     " refused)\n";
    refusedUntold = 0;
    lastTold = Clock::now();
}

void HttpServer::State::keepHouse() {
    housekeeping.expires_after(deadlines.checksEvery);
    housekeeping.async_wait([this](error_code error) {
        if (error) {
            return;
        }
        {
            const std::scoped_lock lock(refusalLock);
            if (refusedUntold > 0 && Clock::now() - lastTold >= deadlines.checksEvery) {
                tellRefusalsLocked();
            }
        }
        // The memory of connections that have gone stays with the process, in pieces among the threads'
        // heaps, unless it is given back: after a burst, it is.
        const std::size_t open = connections;
        if (mostSinceTrimmed >= open + TRIM_AFTER_FALL) {
            mostSinceTrimmed = open;
            malloc_trim(0);
        }
        keepHouse();
    });
}

HttpServer::HttpServer(const std::string& host, int port, Handlers handlers, HttpDeadlines deadlines)
    : state(std::make_unique<State>()) {
    state->handlers = std::move(handlers);
    state->deadlines = deadlines;
    state->fileLimit = openFileLimit();
    state->connectionLimit =
        state->fileLimit > 2 * FILES_LEFT_FREE ? state->fileLimit - FILES_LEFT_FREE : state->fileLimit / 2;
    try {
        const tcp::endpoint endpoint = *tcp::resolver(state->context)
                                            .resolve(host, std::to_string(port), tcp::resolver::passive)
                                            .begin();
        state->acceptor.open(endpoint.protocol());
        // Lets a backend start again at once on the port it had, but not two share one.
        state->acceptor.set_option(tcp::acceptor::reuse_address(true));
        state->acceptor.bind(endpoint);
        state->acceptor.listen(asio::socket_base::max_listen_connections);
    } catch (const boost::system::system_error&) {
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    }
    for (int i = 0; i < STRANDS; ++i) {
        state->strands.push_back(asio::make_strand(state->context));
    }
    state->accept();
    state->keepHouse();
    for (int i = 0; i < THREADS; ++i) {
        state->threads.emplace_back([this] {
            nameThisThread();
            state->context.run();
        });
    }
}

HttpServer::~HttpServer() {
    state->context.stop();
    for (std::thread& thread : state->threads) {
        thread.join();
    }
}

int HttpServer::port() const {
    return state->acceptor.local_endpoint().port();
}

} // namespace zorvane
