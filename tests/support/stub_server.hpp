// A web server on loopback that answers every request as told, and notes what it was asked.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zorvane {

class StubServer {
public:
    struct Answer {
        int status = 200;
        std::string body{};
        std::chrono::milliseconds delay{};
    };

    struct Asked {
        std::string line; // the method and the target: "GET /a?b=c"
        std::map<std::string, std::string> headers;
        std::string body;
    };

    // HTTPS comes with a certificate that nobody has vouched for.
    enum class Scheme { Http, Https };

    explicit StubServer(Scheme scheme = Scheme::Http);
    ~StubServer();

    const std::string& address() const;
    void answer(Answer next);
    // Everything since the last call.
    std::vector<Asked> takeRequests();

private:
    struct State;
    std::unique_ptr<State> state;
};

// Where every connection is refused.
inline constexpr char DEAD_ADDRESS[] = "http://127.0.0.1:1";

} // namespace zorvane
