// The backend's HTTP/1.1 server. It reads every connection by events on two threads, so that slow clients
// hold no thread, and it keeps each one within limits of size, time and memory (docs/services.md) that no
// client can stretch. One request a connection: every answer closes it, once the client has all of it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvane {

// Bytes that any number of answers send at once, such as a song: no client gets a copy of its own.
using SharedBytes = std::shared_ptr<const std::string_view>;

struct HttpRequest {
    std::string method; // HEAD comes as GET
    std::string path;   // with its %-escapes decoded; of an absolute address, the path alone
    std::vector<std::pair<std::string, std::string>> query;   // decoded, "+" as a blank
    std::vector<std::pair<std::string, std::string>> headers; // as sent
    std::string body;

    // The first value, or "".
    std::string header(std::string_view name) const; // of any case
    bool hasHeader(std::string_view name) const;
    std::string parameter(std::string_view name) const;
};

struct HttpAnswer {
    int status = 200; // a 200 is cut to the one range asked for, when there is one
    std::string body{};
    std::string contentType{};
    SharedBytes sharedBody{}; // sent in place of `body` when there is one
};

// A request arrives whole within `wholeRequest` of its first byte, and after `rateGrace` at `minimumRate`
// bytes a second at least, on average since its first byte, or it is answered 408. A connection that
// sends nothing is closed after `silence`, and an answer that the client takes none of for `answerStall`.
// Every `checksEvery` the server also tells of the connections that it refused, and gives back to the
// system the memory of those that have gone.
struct HttpDeadlines {
    std::chrono::milliseconds wholeRequest = std::chrono::seconds(30);
    std::chrono::milliseconds rateGrace = std::chrono::seconds(5);
    double minimumRate = 500;
    std::chrono::milliseconds silence = std::chrono::seconds(10);
    std::chrono::milliseconds answerStall = std::chrono::seconds(30);
    std::chrono::milliseconds checksEvery = std::chrono::seconds(1);
};

class HttpServer {
public:
    struct Handlers {
        // Called once the header is in and within the limits, before the body is read: an answer refuses
        // the request.
        std::function<std::optional<HttpAnswer>(const HttpRequest&)> refuseEarly;
        std::function<HttpAnswer(const HttpRequest&)> answer;
    };

    // Listens at once on `host` and `port` (0: any free one), or throws `std::runtime_error`.
    HttpServer(const std::string& host, int port, Handlers handlers, HttpDeadlines deadlines = {});
    ~HttpServer();

    int port() const;

private:
    class Connection;
    struct State;
    std::unique_ptr<State> state;
};

} // namespace zorvane
