#include "platform/shared_library.hpp"
#include "support/fetch.hpp"
#include "support/stub_server.hpp"

#include <curl/curl.h>
#include <gmock/gmock.h>

#include <thread>

namespace zorvane {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

// The game asks for the library as it starts, and goes on while it loads.
TEST(Http, RequestsSentWhileTheLibraryLoadsAreAnswered) {
    StubServer server;
    Http::prepare();
    std::vector<std::string> replies;
    const auto note = [&](const Http::Reply& reply) {
        replies.push_back(reply.ok() ? reply.body : reply.error);
    };
    server.answer({.body = "first"});
    Http::send({.url = server.address()}, note);
    EXPECT_TRUE(Http::isBusy());
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         replies.empty() && std::chrono::steady_clock::now() < deadline;) {
        Http::poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_THAT(replies, ElementsAre("first"));

    server.answer({.body = "second"});
    Http::send({.method = "PUT", .url = server.address(), .body = "progress"}, note);
    Http::drain();
    EXPECT_THAT(replies, ElementsAre("first", "second"));
    EXPECT_FALSE(Http::isBusy());
    EXPECT_EQ(server.takeRequests().at(1).body, "progress");
}

// Exactly as libcurl escapes, which the game once used.
TEST(Http, EscapesEveryByteButLettersDigitsAndFourMarks) {
    const SharedLibrary library("libcurl.so.4");
    const auto curlEscape = library.function<decltype(&curl_easy_escape)>("curl_easy_escape");
    const auto curlFree = library.function<decltype(&curl_free)>("curl_free");
    std::vector<std::string> texts = {
        "", "AZaz09-._~", "a b&c=d/e?f#g+h%i", "Zoë's café 🎸", "日本", std::string("nul\0byte", 8)};
    for (int byte = 0; byte <= 0xFF; ++byte) {
        texts.emplace_back(1, static_cast<char>(byte));
    }
    for (const std::string& text : texts) {
        char* escaped = curlEscape(nullptr, text.data(), static_cast<int>(text.size()));
        EXPECT_EQ(Http::escape(text), escaped) << text;
        curlFree(escaped);
    }
    EXPECT_EQ(Http::escape("ü /é"), "%C3%BC%20%2F%C3%A9");
}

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
