#include "backend/http_server.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/dynamic_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/status.hpp>

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <charconv>
#include <iostream>
#include <limits>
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

// After a refusal the client has this long to read it, while what it still sends is thrown away.
constexpr auto LINGERING = 2s;

// The connections are served by events on these threads. A route's work (SQLite, a song read from the disk)
// runs on them too, so two keep one slow write from holding up every other request.
constexpr int THREADS = 2;
// Open files the connections leave to the rest of the process: the table, the songs, and in the game its own.
constexpr rlim_t FILES_LEFT_FREE = 256;
constexpr auto ACCEPT_AGAIN_AFTER = 100ms;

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

HttpAnswer refusal(int status, std::string_view message) {
    return {.status = status,
            .body = R"({"message":")" + std::string(message) + "\"}",
            .contentType = "application/json"};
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
    std::atomic<std::size_t> connections = 0;
    std::atomic<bool> refusing = false;
    // Destroyed before the members above, which the connections that it still holds use.
    asio::io_context context{THREADS};
    tcp::acceptor acceptor{context};
    asio::steady_timer acceptAgain{context};
    std::vector<std::thread> threads;

    void accept();
    // Says once, on standard error, why connections are turned away, until one is taken again.
    void tellRefusal(const std::string& why);
};

class HttpServer::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket&& accepted, State& state)
        : socket(std::move(accepted)), timer(socket.get_executor()), buffer(HEADER_BYTES + READ_BYTES),
          state(state), opened(Clock::now()) {
        ++state.connections;
        parser.header_limit(HEADER_BYTES + READ_BYTES); // it counts, but the limit is checked here
        // Checked against the Content-Length before any of the body is read.
        parser.body_limit(std::numeric_limits<std::uint64_t>::max());
    }

    Connection(const Connection&) = delete;
    ~Connection() { --state.connections; }

    void start() {
        read();
        watch();
    }

private:
    enum class Phase { Reading, Answering, Lingering, Closed };

    void read() {
        const std::size_t room = std::min(READ_BYTES, buffer.max_size() - buffer.size());
        socket.async_read_some(buffer.prepare(room),
                               [self = shared_from_this()](error_code error, std::size_t bytes) {
                                   self->received(error, bytes);
                               });
    }

    void received(error_code error, std::size_t bytes) {
        if (phase != Phase::Reading) {
            return;
        }
        if (error) {
            close(); // the client has gone
            return;
        }
        if (receivedBytes == 0) {
            firstByte = Clock::now();
        }
        receivedBytes += bytes;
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
                if (request.method == "GET") {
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
        const std::string_view target = view(header.target());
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
            ranges = std::move(*asked);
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
        if (ranges.size() > 1) {
            ranges.clear();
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
        request.body = boost::beast::buffers_to_string(parser.get().body().data());
        HttpAnswer answered;
        try {
            answered = state.handlers.answer(request);
        } catch (const std::exception& error) {
            std::cerr << "backend: " << error.what() << '\n';
            answered = {.status = 500};
        }
        answer(std::move(answered));
    }

    // Cuts a whole answer to the range asked for.
    std::string cutToRange(HttpAnswer& answered) {
        if (answered.status != 200 || ranges.size() != 1) {
            return "";
        }
        const auto size = static_cast<long long>(answered.body.size());
        long long first = ranges[0].first;
        long long last = ranges[0].last;
        if (first < 0) {
            first = std::max(0LL, size - last);
            last = size - 1;
        } else if (last < 0 || last >= size) {
            last = size - 1;
        }
        if (first >= size || last < first) {
            answered = {.status = 416, .contentType = answered.contentType};
            return "Content-Range: bytes */" + std::to_string(size) + "\r\n";
        }
        answered.status = 206;
        answered.body =
            answered.body.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
        return "Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
               std::to_string(size) + "\r\n";
    }

    void answer(HttpAnswer answered) {
        error_code ignored;
        socket.cancel(ignored); // the read under way, when the answer is to a request that came too slowly
        phase = Phase::Answering;
        lastProgress = Clock::now();
        const std::string range = cutToRange(answered);
        outgoing = "HTTP/1.1 " + std::to_string(answered.status) + " " +
                   std::string(view(http::obsolete_reason(static_cast<http::status>(answered.status)))) +
                   "\r\n" + (answersWithoutBody ? "Accept-Ranges: bytes\r\n" : "") + "Connection: close\r\n" +
                   "Content-Length: " + std::to_string(answered.body.size()) + "\r\n" + range +
                   (answered.contentType.empty() ? "" : "Content-Type: " + answered.contentType + "\r\n") +
                   "\r\n";
        if (!answersWithoutBody) {
            outgoing += answered.body;
        }
        write();
    }

    void write() {
        socket.async_write_some(
            asio::buffer(outgoing.data() + written, outgoing.size() - written),
            [self = shared_from_this()](error_code error, std::size_t bytes) { self->wrote(error, bytes); });
    }

    void wrote(error_code error, std::size_t bytes) {
        if (phase != Phase::Answering) {
            return;
        }
        if (error) {
            close();
            return;
        }
        written += bytes;
        lastProgress = Clock::now();
        if (written < outgoing.size()) {
            write();
        } else if (parser.is_done() || receivedBytes >= MOST_READ_BYTES) {
            close();
        } else {
            // Closed at once with bytes unread, the connection would be reset, which can cost the client
            // the refusal that it has not read yet.
            phase = Phase::Lingering;
            lingeringSince = Clock::now();
            error_code ignored;
            socket.shutdown(tcp::socket::shutdown_send, ignored);
            discard();
        }
    }

    void discard() {
        buffer.clear();
        const std::size_t room = std::min(READ_BYTES, MOST_READ_BYTES - receivedBytes);
        socket.async_read_some(buffer.prepare(room),
                               [self = shared_from_this()](error_code error, std::size_t bytes) {
                                   if (self->phase != Phase::Lingering) {
                                       return;
                                   }
                                   self->receivedBytes += bytes;
                                   if (error || self->receivedBytes >= MOST_READ_BYTES) {
                                       self->close();
                                   } else {
                                       self->discard();
                                   }
                               });
    }

    void watch() {
        timer.expires_after(state.deadlines.checksEvery);
        timer.async_wait([self = shared_from_this()](error_code error) {
            if (!error && self->phase != Phase::Closed) {
                self->check();
            }
        });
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
        } else if ((phase == Phase::Answering && now - lastProgress > deadlines.answerStall) ||
                   (phase == Phase::Lingering && now - lingeringSince > LINGERING)) {
            close();
            return;
        }
        watch();
    }

    void close() {
        phase = Phase::Closed;
        error_code ignored;
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        timer.cancel();
    }

    tcp::socket socket;
    asio::steady_timer timer;
    boost::beast::flat_buffer buffer;
    http::request_parser<http::dynamic_body> parser;
    State& state;
    Phase phase = Phase::Reading;
    const Clock::time_point opened;
    Clock::time_point firstByte{};
    Clock::time_point lastProgress{};
    Clock::time_point lingeringSince{};
    std::size_t receivedBytes = 0;
    std::size_t headerBytes = 0;
    bool headerAccepted = false;
    bool answersWithoutBody = false;
    HttpRequest request;
    std::vector<Range> ranges;
    std::string outgoing;
    std::size_t written = 0;
};

void HttpServer::State::accept() {
    acceptor.async_accept(asio::make_strand(context), [this](error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted) {
            return; // shutting down
        }
        if (error) {
            // Out of open files, as the rest of the process may use them too: try again shortly, not at once.
            tellRefusal(error.message());
            acceptAgain.expires_after(ACCEPT_AGAIN_AFTER);
            acceptAgain.async_wait([this](error_code waited) {
                if (!waited) {
                    accept();
                }
            });
            return;
        }
        if (connections >= connectionLimit) {
            tellRefusal(std::to_string(connectionLimit) + " connections are open, as many as the limit of " +
                        std::to_string(fileLimit) + " open files leaves room for");
            constexpr std::string_view BUSY = "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\n"
                                              "Content-Length: 0\r\n\r\n";
            error_code ignored;
            socket.write_some(asio::buffer(BUSY), ignored);
            socket.close(ignored);
        } else {
            refusing = false;
            std::make_shared<Connection>(std::move(socket), *this)->start();
        }
        accept();
    });
}

void HttpServer::State::tellRefusal(const std::string& why) {
    if (!refusing.exchange(true)) {
        std::cerr << "backend: refusing new connections: " << why << '\n';
    }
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
    state->accept();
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
