#include "platform/http.hpp"

#include "platform/platform_error.hpp"
#include "platform/shared_library.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <new>
#include <optional>
#include <thread>
#include <utility>

namespace zorvane::Http {

namespace {

constexpr long CONNECT_TIMEOUT_SECONDS = 10;
constexpr long STALL_TIMEOUT_SECONDS = 20;
constexpr long MAX_REDIRECTS = 5;
constexpr int WAIT_STEP_MILLISECONDS = 100;
constexpr auto UPLOAD_GRACE = std::chrono::seconds(2);

// libcurl, which the program does not link: with its TLS, Kerberos, LDAP and SSH it is some thirty libraries,
// which the first picture would wait for.
struct CurlLibrary {
    SharedLibrary library{"libcurl.so.4"};

#define CURL_FUNCTION(name)                                                                                  \
    decltype(&curl_##name) name = library.function<decltype(&curl_##name)>("curl_" #name)
    CURL_FUNCTION(global_init);
    CURL_FUNCTION(free);
    CURL_FUNCTION(url);
    CURL_FUNCTION(url_cleanup);
    CURL_FUNCTION(url_set);
    CURL_FUNCTION(url_get);
    CURL_FUNCTION(slist_append);
    CURL_FUNCTION(slist_free_all);
    CURL_FUNCTION(easy_init);
    CURL_FUNCTION(easy_cleanup);
    CURL_FUNCTION(easy_setopt);
    CURL_FUNCTION(easy_getinfo);
    CURL_FUNCTION(easy_strerror);
    CURL_FUNCTION(multi_init);
    CURL_FUNCTION(multi_cleanup);
    CURL_FUNCTION(multi_add_handle);
    CURL_FUNCTION(multi_remove_handle);
    CURL_FUNCTION(multi_perform);
    CURL_FUNCTION(multi_info_read);
    CURL_FUNCTION(multi_poll);
#undef CURL_FUNCTION

    // This also sets up the TLS library, which reads its configuration.
    CurlLibrary() {
        if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw PlatformError("cannot set up libcurl");
        }
    }
};

bool isPrepared = false;            // on the game's thread
std::atomic<bool> hasTried = false; // set by the loading thread once it has succeeded or failed

// Loads the library on first use, or waits while `prepare` loads it. Throws PlatformError when it is missing.
// Never destroyed, since requests may still be dropped as the program ends.
const CurlLibrary& curl() {
    static const CurlLibrary& library = *new CurlLibrary;
    return library;
}

// Once, on a thread of its own, and joined as the program ends. Should the library be missing, the game's
// thread meets the same error when it first needs it.
void startLoading() {
    static const std::jthread loader([] {
        try {
            curl();
        } catch (const PlatformError&) {
        }
        hasTried = true;
    });
}

// Whether the library can be had without waiting for the thread that loads it.
bool isCurlAtHand() {
    return !isPrepared || hasTried;
}

template <class T, auto release>
using Handle = std::unique_ptr<T, decltype([](T* handle) { (curl().*release)(handle); })>;

std::optional<std::string> urlPart(const std::string& url, CURLUPart part) {
    const Handle<CURLU, &CurlLibrary::url_cleanup> parsed(curl().url());
    char* text = nullptr;
    if (curl().url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl().url_get(parsed.get(), part, &text, 0) != CURLUE_OK) {
        return std::nullopt;
    }
    return Handle<char, &CurlLibrary::free>(text).get();
}

bool isLoopback(const std::string& url) {
    const std::string host = urlPart(url, CURLUPART_HOST).value_or("");
    return host == "localhost" || host == "[::1]" ||
           (host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string::npos);
}

class Transfer {
public:
    Transfer(CURLM* multi, Request what, ReplyHandler onReply, ProgressHandler onProgress)
        : multi(multi), request(std::move(what)), onReply(std::move(onReply)),
          onProgress(std::move(onProgress)) {
        if (!easy) {
            throw std::bad_alloc();
        }
        describeRequest();
        setLimits();
        set(CURLOPT_PRIVATE, this);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
        if (curl().multi_add_handle(multi, easy.get()) != CURLM_OK) {
            finish(CURLE_FAILED_INIT);
        }
    }
    ~Transfer() { curl().multi_remove_handle(multi, easy.get()); }

    bool isFinished() const { return finished; }
    bool isUploading() const { return !finished && !request.body.empty(); }
    bool isWaitingFor(std::string_view address) const {
        return !finished && request.url.starts_with(address);
    }

    void finish(CURLcode result) {
        finished = true;
        if (result != CURLE_OK) {
            reply = {0, "", result == CURLE_WRITE_ERROR ? "Reply too large" : curl().easy_strerror(result)};
            return;
        }
        reply.status = status();
        if (!isSuccess()) {
            reply.error = "HTTP status " + std::to_string(reply.status);
        }
    }

    void reportProgress() {
        curl_off_t expected = 0;
        curl().easy_getinfo(easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        if (onProgress && isSuccess() && expected > 0 && reply.body.size() > reportedBytes) {
            reportedBytes = reply.body.size();
            onProgress(std::min(1.0, static_cast<double>(reportedBytes) / static_cast<double>(expected)));
        }
    }

    void deliver() const {
        if (onReply) {
            onReply(reply);
        }
    }

private:
    template <class Value>
    void set(CURLoption option, Value value) {
        curl().easy_setopt(easy.get(), option, value);
    }

    void addHeader(const std::string& line) {
        headers.reset(curl().slist_append(headers.release(), line.c_str()));
    }

    void describeRequest() {
        set(CURLOPT_URL, request.url.c_str());
        if (request.method != "GET") {
            set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            set(CURLOPT_POSTFIELDS, request.body.data());
            addHeader("Expect:");
        }
        for (const Header& header : request.headers) {
            addHeader(header.name + ": " + header.value);
        }
        set(CURLOPT_HTTPHEADER, headers.get());
        if (isLoopback(request.url)) {
            set(CURLOPT_PROXY, "");
        }
    }

    void setLimits() {
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https:") ? "https" : "http,https");
        set(CURLOPT_FOLLOWLOCATION, request.headers.empty() ? 1L : 0L);
        set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS);
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, STALL_TIMEOUT_SECONDS);
    }

    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        if (transfer.reply.body.size() + count > transfer.request.maxReplyBytes) {
            return 0;
        }
        transfer.reply.body.append(bytes, count);
        return count;
    }

    int status() const {
        long code = 0;
        curl().easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &code);
        return static_cast<int>(code);
    }

    bool isSuccess() const { return status() / 100 == 2; }

    CURLM* multi;
    Request request;
    ReplyHandler onReply;
    ProgressHandler onProgress;
    Handle<curl_slist, &CurlLibrary::slist_free_all> headers;
    Handle<CURL, &CurlLibrary::easy_cleanup> easy{curl().easy_init()};
    Reply reply;
    std::size_t reportedBytes = 0;
    bool finished = false;
};

// Requests sent while the library is being loaded wait in order, and start once it is there.
class Client {
public:
    static Client& get() {
        static Client client;
        return client;
    }

    void send(Request request, ReplyHandler onReply, ProgressHandler onProgress) {
        waiting.push_back({std::move(request), std::move(onReply), std::move(onProgress)});
        if (waiting.size() == 1 && isCurlAtHand()) {
            startWaiting();
        }
    }

    // Loads the library first when it is not there yet.
    void startWaiting() {
        if (waiting.empty()) {
            return;
        }
        if (!multi) {
            multi.reset(curl().multi_init());
        }
        for (Waiting& each : std::exchange(waiting, {})) {
            transfers.push_back(std::make_shared<Transfer>(
                multi.get(), std::move(each.request), std::move(each.onReply), std::move(each.onProgress)));
        }
    }

    void advance() {
        if (transfers.empty()) {
            return;
        }
        int count = 0;
        curl().multi_perform(multi.get(), &count);
        while (const CURLMsg* message = curl().multi_info_read(multi.get(), &count)) {
            Transfer* transfer = nullptr;
            curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            transfer->finish(message->data.result);
        }
    }

    void waitFor(std::string_view address) {
        startWaiting();
        for (advance(); isWaitingFor(address); advance()) {
            curl().multi_poll(multi.get(), nullptr, 0, WAIT_STEP_MILLISECONDS, nullptr);
        }
    }

    bool isWaitingFor(std::string_view address) const {
        return std::ranges::any_of(transfers,
                                   [&](const auto& each) { return each->isWaitingFor(address); }) ||
               std::ranges::any_of(
                   waiting, [&](const Waiting& each) { return each.request.url.starts_with(address); });
    }

    // Handlers may send and cancel requests, so this walks a copy of the list.
    void runHandlers() {
        for (const auto& transfer : std::vector(transfers)) {
            if (std::ranges::count(transfers, transfer) > 0) {
                transfer->reportProgress();
            }
            if (transfer->isFinished() && std::erase(transfers, transfer) > 0) {
                transfer->deliver();
            }
        }
    }

    bool isBusy() const { return !transfers.empty() || !waiting.empty(); }

    void shutDown() {
        if (std::ranges::any_of(waiting, [](const Waiting& each) { return !each.request.body.empty(); })) {
            startWaiting();
        }
        waiting.clear();
        const auto deadline = std::chrono::steady_clock::now() + UPLOAD_GRACE;
        while (std::ranges::any_of(transfers, &Transfer::isUploading) &&
               std::chrono::steady_clock::now() < deadline) {
            curl().multi_poll(multi.get(), nullptr, 0, WAIT_STEP_MILLISECONDS, nullptr);
            advance();
        }
        transfers.clear();
    }

private:
    struct Waiting {
        Request request;
        ReplyHandler onReply;
        ProgressHandler onProgress;
    };

    Handle<CURLM, &CurlLibrary::multi_cleanup> multi;
    std::vector<std::shared_ptr<Transfer>> transfers;
    std::vector<Waiting> waiting;
};

} // namespace

void prepare() {
    isPrepared = true;
}

void send(Request request, ReplyHandler onReply, ProgressHandler onProgress) {
    Client::get().send(std::move(request), std::move(onReply), std::move(onProgress));
}

void poll() {
    if (isPrepared) {
        startLoading();
    }
    if (Client& client = Client::get(); client.isBusy()) {
        if (isCurlAtHand()) {
            client.startWaiting();
        }
        client.advance();
        client.runHandlers();
    }
}

void drain(std::string_view address) {
    for (Client& client = Client::get(); client.isBusy();) {
        client.waitFor(address);
        client.runHandlers();
        if (!client.isWaitingFor(address)) {
            return;
        }
    }
}

bool isBusy() {
    return Client::get().isBusy();
}

void shutDown() {
    Client::get().shutDown();
}

std::string escape(std::string_view text) {
    constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";
    const auto isUnreserved = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '.' || c == '_' || c == '~';
    };
    std::string escaped;
    for (const unsigned char c : text) {
        if (isUnreserved(c)) {
            escaped += static_cast<char>(c);
        } else {
            escaped += {'%', HEX_DIGITS[c >> 4], HEX_DIGITS[c & 0xF]};
        }
    }
    return escaped;
}

bool isWebAddress(const std::string& text) {
    return (text.starts_with("http://") || text.starts_with("https://")) &&
           std::ranges::none_of(text, [](unsigned char c) { return std::iscntrl(c) || c == ' '; }) &&
           urlPart(text, CURLUPART_HOST);
}

} // namespace zorvane::Http
