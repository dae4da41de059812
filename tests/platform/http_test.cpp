#include "support/fetch.hpp"
#include "support/stub_server.hpp"

#include <gmock/gmock.h>

namespace zorvane {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

TEST(Http, EveryFailureEndsInAReply) {
    StubServer server;
    server.answer({.body = std::string(2000, 'x')});
    setenv("http_proxy", DEAD_ADDRESS, 1); // loopback goes round it
    setenv("no_proxy", "", 1);
    EXPECT_TRUE(fetch({.url = server.address(), .maxReplyBytes = 2000}).ok());
    EXPECT_EQ(fetch({.url = server.address(), .maxReplyBytes = 1999}).error, "Reply too large");

    server.answer({.status = 503});
    EXPECT_EQ(fetch({.url = server.address()}).error, "HTTP status 503");
    server.answer({.delay = 30s});
    EXPECT_THAT(fetch({.url = server.address(), .timeout = 50ms}).error, HasSubstr("Timeout"));
    EXPECT_THAT(fetch({.url = DEAD_ADDRESS}).error, HasSubstr("connect"));
    EXPECT_THAT(fetch({.url = "file:///etc/hostname"}).error, HasSubstr("Unsupported protocol"));
}

TEST(Http, RefusesACertificateThatNobodyVouchesFor) {
    StubServer server(StubServer::Scheme::Https);
    EXPECT_THAT(fetch({.url = server.address()}).error, HasSubstr("certificate"));
    EXPECT_TRUE(server.takeRequests().empty());
}

TEST(Http, AnUploadStartedAsTheGameEndsStillArrives) {
    StubServer server;
    Http::send({.method = "PUT", .url = server.address(), .body = "progress"}, [](auto&) { FAIL(); });
    Http::shutDown();
    EXPECT_EQ(server.takeRequests().at(0).body, "progress");
}

} // namespace
} // namespace zorvane
