#include "backend/http_server.hpp"

#include "support/raw_connection.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace zorvane {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

// Sends `head`, then `step` bytes of `rest` every 50 ms, until the server closes the connection.
RawConnection::Answer trickle(int port, const std::string& head, const std::string& rest, std::size_t step) {
    RawConnection connection(port);
    const auto begin = steady_clock::now();
    connection.trickle(head);
    // The 5 s limit ends the loop even if the server never closes.
    for (std::size_t at = 0; !connection.closed() && steady_clock::now() - begin < 5s; at += step) {
        // The offset wraps, so `rest` repeats without end. The header lines hold no empty line,
        // even where the end meets the start, so that header never completes.
        connection.trickle(std::string_view(rest).substr(at % rest.size(), step));
        std::this_thread::sleep_for(50ms);
    }
    // The answer's own time would leave out the trickling, so it is replaced by the time since
    // sending began.
    RawConnection::Answer answer = connection.exchange({}, {}, 0, {}, 100ms);
    answer.took = steady_clock::now() - begin;
    return answer;
}

// The deadlines, shortened: a whole request in 1.5 s, and 500 bytes a second from half a second on.
TEST(HttpServer, ClosesRequestsThatComeTooSlowly) {
    // Port 0 lets the system pick a free port, which is read back through port().
    const HttpServer server(
        "127.0.0.1", 0,
        {.refuseEarly = [](const HttpRequest&) { return std::optional<HttpAnswer>(); },
         .answer = [](const HttpRequest&) { return HttpAnswer{.status = 200, .body = "ok"}; }},
        {.wholeRequest = 1500ms,
         .rateGrace = 500ms,
         .minimumRate = 500,
         .silence = 1s,
         .answerStall = 1s,
         .checksEvery = 50ms});
    const std::string lines = "Host: x\r\nX-a: b\r\nX-c: d\r\n";
    struct Case {
        const char* what;
        std::string head;
        std::string rest;
        std::size_t step;
        int status;
        std::chrono::milliseconds earliest;
        std::chrono::milliseconds latest;
    };
    // One byte every 50 ms is 20 a second, under the minimum of 500, so the first case ends soon
    // after the grace of 500 ms. The second sends 100 bytes a step, 2000 a second, but its 100000
    // bytes would need 50 s and it meets the 1.5 s limit. The third needs ten steps, about half a
    // second, and is answered.
    const Case cases[]{
        {"a header at 20 bytes a second", "GET / HTTP/1.1\r\n", lines, 1, 408, 500ms, 1000ms},
        {"a body at 2000 bytes a second", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n",
         std::string(100, ' '), 100, 408, 1500ms, 2000ms},
        {"a header and a body at 2000 bytes a second",
         "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n" +
             std::string(500, ' ').replace(0, 4, "X-a:") + "\r\n\r\n",
         std::string(100, ' '), 100, 200, 200ms, 1000ms},
    };
    for (const Case& slow : cases) {
        const RawConnection::Answer answer = trickle(server.port(), slow.head, slow.rest, slow.step);
        EXPECT_EQ(answer.status, slow.status) << slow.what;
        EXPECT_GE(answer.took, slow.earliest) << slow.what;
        EXPECT_LE(answer.took, slow.latest) << slow.what;
    }

    // One that never says anything is closed without a word.
    const RawConnection::Answer silent = RawConnection(server.port()).exchange({}, {}, 0, {}, 3s);
    EXPECT_TRUE(silent.closed);
    EXPECT_EQ(silent.bytes, "");
    EXPECT_GE(silent.took, 1s);
}

} // namespace
} // namespace zorvane
