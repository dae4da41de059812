#include "platform/shared_library.hpp"
#include "support/fetch.hpp"
#include "support/missing_library.hpp"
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
    Http::loadOnItsOwnThread();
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

// The game checks addresses without the library, but as the library reads them.
TEST(Http, TellsAWebAddressAsItsLibraryReadsIt) {
    const SharedLibrary library("libcurl.so.4");
    const auto curlUrl = library.function<decltype(&curl_url)>("curl_url");
    const auto curlUrlSet = library.function<decltype(&curl_url_set)>("curl_url_set");
    const auto curlUrlGet = library.function<decltype(&curl_url_get)>("curl_url_get");
    const auto curlUrlCleanup = library.function<decltype(&curl_url_cleanup)>("curl_url_cleanup");
    const auto curlFree = library.function<decltype(&curl_free)>("curl_free");
    const auto hasHostForCurl = [&](const std::string& text) {
        CURLU* url = curlUrl();
        char* host = nullptr;
        const bool hasHost = curlUrlSet(url, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK &&
                             curlUrlGet(url, CURLUPART_HOST, &host, 0) == CURLUE_OK;
        curlFree(host);
        curlUrlCleanup(url);
        return hasHost;
    };
    // Ports, user names, IPv6, slashes, percent signs, blanks and the characters that a host may not hold.
    const std::vector<std::string> texts = {"http://127.0.0.1:8080",
                                            "https://example.com/a/b?c=d#e",
                                            "http://localhost",
                                            "http://[::1]:9/x",
                                            "http://[fe80::1%25eth0]/",
                                            "http://user:secret@host/",
                                            "http://@host",
                                            "http://a@b@c/",
                                            "http://host:",
                                            "http://host:0",
                                            "http://host:65535",
                                            "http://host:65536",
                                            "http://host:-1",
                                            "http://host:+80",
                                            "http://host:8a",
                                            "http://host:80:80",
                                            "http://[::1]x",
                                            "http://[::1",
                                            "http://[zz::1]/",
                                            "http://[]/",
                                            "http://[::1%25]/",
                                            "http://",
                                            "http:///",
                                            "http:////host",
                                            "http:///path",
                                            "http://?q",
                                            "http://#f",
                                            "http://:80",
                                            "http://ho st",
                                            "http://host\n",
                                            "http://host\t/",
                                            "ftp://host",
                                            "HTTP://host",
                                            "http:/host",
                                            "http://a_b.example",
                                            "http://exa%41mple.com",
                                            "http://a%2Fb",
                                            "http://a%zz",
                                            "http://a%4",
                                            "http://a%",
                                            "http://a%25b",
                                            "http://a%20b",
                                            "http://%41",
                                            "http://a{b}",
                                            "http://h*st",
                                            "http://ho$t",
                                            "http://host;x",
                                            "http://a..b",
                                            "http://1.2.3.4.5",
                                            "http://0x7f.1",
                                            "http://日本.jp",
                                            "http://host/ü",
                                            "http://host\\path",
                                            "http://host?a b",
                                            "nowhere",
                                            ""};
    for (const std::string& text : texts) {
        const bool isAddress =
            (text.starts_with("http://") || text.starts_with("https://")) &&
            std::ranges::none_of(text, [](unsigned char c) { return c <= ' ' || c == 127; }) &&
            hasHostForCurl(text);
        EXPECT_EQ(Http::isWebAddress(text), isAddress) << text;
    }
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

// In a process of its own, whose loader meets a broken libcurl.
TEST(Http, WithoutItsLibraryEveryRequestFailsAsOnANetworkThatIsDown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");      // which starts the test's program again
    static const MissingLibrary missing("libcurl.so.4"); // and removed as that ends too
    const auto tryEverything = [] {
        std::string replies;
        const auto note = [&](const Http::Reply& reply) {
            replies += std::to_string(reply.status) + ' ' + reply.error + '\n';
        };
        Http::send({.url = "http://127.0.0.1:9/first"}, note);
        Http::send({.method = "PUT", .url = "http://127.0.0.1:9/second", .body = "progress"},
                   [&](auto& reply) {
                       note(reply);
                       Http::send({.url = "http://127.0.0.1:9/third"}, note);
                   });
        Http::poll();
        Http::drain();
        std::cerr << replies << (Http::isBusy() ? "busy\n" : "") << Http::isWebAddress("http://127.0.0.1:9")
                  << Http::isWebAddress("nowhere") << '\n';
        Http::loadOnItsOwnThread();
        Http::send({.method = "POST", .url = "http://127.0.0.1:9/last", .body = "progress"}, {});
        Http::shutDown(); // as the game ends
        std::exit(0);
    };
    EXPECT_EXIT(
        tryEverything(), testing::ExitedWithCode(0),
        testing::MatchesRegex("zorvane: cannot load libcurl.so.4 \\([^)\n]*\\), so the game plays offline\n"
                              "(0 the HTTP library is missing\n){3}10\n"));
}

// A connection, and nothing sent on it: the Android edition's title screen asks only this of the network, and
// so loads no HTTP library.
TEST(Http, TellsWhetherAHostTakesConnectionsWithoutItsLibrary) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    static const MissingLibrary missing("libcurl.so.4");
    const auto reachThree = [] {
        StubServer server;
        std::string answers;
        const auto note = [&](bool reached) { answers += reached ? "yes " : "no "; };
        Http::reach(server.address(), note);
        Http::reach(DEAD_ADDRESS, note);
        std::string byName = server.address();
        byName.replace(byName.find("127.0.0.1"), 9, "localhost"); // which may try ::1 first
        Http::reach(byName + "/some/page?q=1", note);
        Http::drain();
        std::cerr << answers << Http::isBusy() << ' ' << server.takeRequests().size() << '\n';
        std::exit(0);
    };
    EXPECT_EXIT(reachThree(), testing::ExitedWithCode(0), testing::MatchesRegex("yes no yes 0 0\n"));
}

} // namespace
} // namespace zorvane
