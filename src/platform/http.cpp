/*
 * Runs HTTP requests through a libcurl that is opened at run time, and checks with plain sockets
 * whether hosts take connections. A request goes from the waiting queue into a Transfer on one
 * shared multi handle, or into the refused list when the library is missing; its handler runs
 * later, from poll or drain. Reachability checks run on detached threads, and their answers are
 * collected in the same place as the replies. The client keeps its lists without locks, so its
 * functions belong on one thread.
 */
#include "platform/http.hpp"

#include "platform/platform_error.hpp"
#include "platform/shared_library.hpp"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <thread>
#include <utility>

namespace zorvane::Http {

namespace {

constexpr long CONNECT_TIMEOUT_SECONDS = 10;
// A transfer that moves less than one byte a second for this long is given up.
constexpr long STALL_TIMEOUT_SECONDS = 20;
constexpr long MAX_REDIRECTS = 5;
constexpr int WAIT_STEP_MILLISECONDS = 100;
constexpr auto UPLOAD_GRACE = std::chrono::seconds(2);

// libcurl, which the program does not link: with its TLS, Kerberos, LDAP and SSH it is some thirty libraries,
// which the first picture would wait for.
struct CurlLibrary {
    // Declared first, because members are initialised in order and each function pointer below is
    // looked up in it.
    SharedLibrary library{"libcurl.so.4"};

// Declares a member with the type that curl's header gives the function and looks it up by name:
// CURL_FUNCTION(easy_init) makes a pointer easy_init to curl_easy_init. Only the type of the
// function is used, so nothing needs linking.
#define CURL_FUNCTION(name)                                                                                  \
    decltype(&curl_##name) name = library.function<decltype(&curl_##name)>("curl_" #name)
    CURL_FUNCTION(global_init);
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
        // The members are initialised before this body runs, so the pointer is already usable. It
        // must come before any other libcurl call.
        if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw PlatformError("cannot set up libcurl");
        }
    }
};

LaterLibrary<CurlLibrary> library("plays offline");

// Only once the library is known to be there.
const CurlLibrary& curl() {
    return *library.load();
}

// Owns a libcurl object and frees it through the loaded function. A null handle never calls its
// deleter, so an unused one does not touch the library.
template <class T, auto release>
using Handle = std::unique_ptr<T, decltype([](T* handle) { (curl().*release)(handle); })>;

// Characters that the HTTP library refuses in a host name, once its percent-encoding is decoded.
constexpr std::string_view NOT_IN_HOST_NAMES = "/:#?!@{}[]\\$'\"^`*<>=;,+&()";
constexpr int LARGEST_PORT = 65535;

// The number must take up the whole text: "80a" stops early and "65536" is out of range, so both
// fail. Empty text already fails in from_chars, before digits[0] is read.
bool isPort(std::string_view digits) {
    int port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    return error == std::errc() && end == digits.data() + digits.size() && digits[0] != '+' && port >= 0 &&
           port <= LARGEST_PORT;
}

// Decodes in a single pass, so its own output is not decoded again: "%2541" becomes "%41", not
// "A".
std::string percentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        int byte = static_cast<unsigned char>(text[at]);
        // A sign that is not followed by two hexadecimal digits stands for itself.
        if (const char* digits = text.data() + at + 1; text[at] == '%' && at + 2 < text.size() &&
                                                       std::isxdigit(static_cast<unsigned char>(digits[0])) &&
                                                       std::isxdigit(static_cast<unsigned char>(digits[1]))) {
            std::from_chars(digits, digits + 2, byte, 16);
            at += 2;
        }
        decoded += static_cast<char>(byte);
    }
    return decoded;
}

// The checks run on the decoded text, so "a%2Fb" is refused for its slash just as "a/b" would be.
// Bytes above 127 pass.
bool isHostName(std::string_view host) {
    const std::string decoded = percentDecoded(host);
    return !decoded.empty() && decoded.find_first_of(NOT_IN_HOST_NAMES) == std::string::npos &&
           std::ranges::none_of(decoded, [](unsigned char c) { return c <= ' ' || c == 127; });
}

// "[fe80::1%25eth0]", with the brackets and the zone.
bool isIpv6Address(std::string_view host) {
    // Keeps what lies between the bracket and the zone: in the example the percent sign is at 8,
    // so 7 characters from 1 on give "fe80::1". The zone's own text is not checked.
    const std::string address(host.substr(1, host.find_first_of("%]") - 1));
    in6_addr parsed;
    return host.ends_with(']') && ::inet_pton(AF_INET6, address.c_str(), &parsed) == 1;
}

// The host of a well-formed http:// or https:// address, as the HTTP library reads it, so that addresses can
// be checked without the library: "[::1]" for one in IPv6.
std::optional<std::string_view> hostOf(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("http://")) {
        rest = url.substr(std::string_view("http://").size());
    } else if (url.starts_with("https://")) {
        rest = url.substr(std::string_view("https://").size());
    } else {
        return std::nullopt;
    }
    if (std::ranges::any_of(url, [](unsigned char c) { return c <= ' ' || c == 127; })) {
        return std::nullopt;
    }
    if (rest.starts_with('/')) {
        rest.remove_prefix(1); // it forgives a third slash
    }
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = authority.find('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // An IPv6 address has colons of its own, so its host ends at the bracket. If that is missing,
    // npos + 1 wraps to 0 and the empty host is refused below.
    const std::string_view host =
        authority.substr(0, authority.starts_with('[') ? authority.find(']') + 1 : authority.find(':'));
    const std::string_view port = authority.substr(host.size());
    // No port and a lone colon both pass. Text straight after a bracket does not: "[::1]80" leaves
    // "80", which has no colon.
    if (!(host.starts_with('[') ? isIpv6Address(host) : isHostName(host)) ||
        (!port.empty() && (!port.starts_with(':') || (port.size() > 1 && !isPort(port.substr(1)))))) {
        return std::nullopt;
    }
    return host;
}

// Where a connection to a well-formed address goes: its host, as the system's resolver takes it, and its
// port.
struct Endpoint {
    std::string host;
    std::string port;
};

std::optional<Endpoint> endpointOf(std::string_view url) {
    const std::optional<std::string_view> host = hostOf(url);
    if (!host) {
        return std::nullopt;
    }
    const std::string_view afterHost = url.substr(host->data() + host->size() - url.data());
    std::string_view port = afterHost.substr(0, afterHost.find_first_of("/?#"));
    port.remove_prefix(port.empty() ? 0 : 1);
    // The resolver takes an IPv6 address without brackets, and decoding turns the zone's "%25eth0"
    // into "%eth0".
    const std::string_view name = host->starts_with('[') ? host->substr(1, host->size() - 2) : *host;
    return Endpoint{percentDecoded(name), !port.empty()               ? std::string(port)
                                          : url.starts_with("https:") ? "443"
                                                                      : "80"};
}

// Tries each of the host's addresses in turn, within one time-out for them all.
bool takesConnection(const std::string& url) {
    const std::optional<Endpoint> endpoint = endpointOf(url);
    addrinfo wanted{};
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (!endpoint || ::getaddrinfo(endpoint->host.c_str(), endpoint->port.c_str(), &wanted, &found) != 0) {
        return false;
    }
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, ::freeaddrinfo);
    // The time starts after the name is resolved, so the resolver's own delay comes on top of it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(CONNECT_TIMEOUT_SECONDS);
    for (const addrinfo* address = found; address; address = address->ai_next) {
        // Non-blocking, so that connect returns at once and poll can bound the wait. CLOEXEC keeps
        // the descriptor out of programs started meanwhile.
        const int socket = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                    address->ai_protocol);
        if (socket < 0) {
            continue;
        }
        bool isConnected = ::connect(socket, address->ai_addr, address->ai_addrlen) == 0;
        if (!isConnected && errno == EINPROGRESS) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd writable{socket, POLLOUT, 0};
            int error = 0;
            socklen_t errorBytes = sizeof error;
            // A socket also becomes writable when its connection fails, so SO_ERROR decides. Once
            // the time is used up, the remaining addresses get a wait of 0 rather than a negative
            // one, which would wait without end.
            isConnected = ::poll(&writable, 1, static_cast<int>(std::max<long>(left.count(), 0))) == 1 &&
                          ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &errorBytes) == 0 && error == 0;
        }
        ::close(socket);
        if (isConnected) {
            return true;
        }
    }
    return false;
}

// The test for digits and dots keeps out names that only begin like a loopback address, such as
// "127.example.com". An address that hostOf refuses is not loopback either.
bool isLoopback(const std::string& url) {
    const std::string_view host = hostOf(url).value_or("");
    return host == "localhost" || host == "[::1]" ||
           (host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string::npos);
}

// One request under way, from its libcurl handle to its reply. libcurl holds pointers to this
// object and into its request, so it must stay at one address; it can be neither copied nor moved,
// and the client keeps it in a shared_ptr.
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
        // A request that cannot even start is finished here with an error, so its handler still
        // hears of it from the next runHandlers.
        if (curl().multi_add_handle(multi, easy.get()) != CURLM_OK) {
            finish(CURLE_FAILED_INIT);
        }
    }
    // libcurl wants a handle taken out of the multi handle before it is cleaned up. This body runs
    // before the members are destroyed, which gives that order.
    ~Transfer() { curl().multi_remove_handle(multi, easy.get()); }

    bool isFinished() const { return finished; }
    // Stays true until the whole exchange ends, not just until the body is sent, so shutDown also
    // gives the server time to answer.
    bool isUploading() const { return !finished && !request.body.empty(); }
    bool isWaitingFor(std::string_view address) const {
        return !finished && request.url.starts_with(address);
    }

    // A failed transfer loses whatever part of the body had arrived and has status 0. A whole
    // reply with another status, such as 404, keeps its status and body and gets an error besides.
    // CURLE_WRITE_ERROR is what libcurl reports after `receive` turns bytes down.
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
        // The length is not positive when the server did not give one, and then there is no
        // progress to report. The handler runs only when bytes have come since the last call: 512
        // of 2048 gives 0.25.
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
        // easy_setopt is variadic and converts nothing, so a value must already have the type that
        // its option reads: a long such as 1L, or a curl_off_t for the large sizes. A plain int
        // would be wrong.
        curl().easy_setopt(easy.get(), option, value);
    }

    void addHeader(const std::string& line) {
        // slist_append returns the head of the list, so ownership leaves the handle for the call
        // and comes back with the result. The first call passes null, which starts a new list.
        headers.reset(curl().slist_append(headers.release(), line.c_str()));
    }

    void describeRequest() {
        set(CURLOPT_URL, request.url.c_str());
        // The post fields make libcurl send a body, and the custom request puts the real method in
        // place of POST. libcurl does not copy the body, so `request` must not change while the
        // transfer lives. The explicit size lets the body contain zero bytes.
        if (request.method != "GET") {
            set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            set(CURLOPT_POSTFIELDS, request.body.data());
            // A header without a value removes libcurl's own. Otherwise it may announce a larger
            // body with "Expect: 100-continue" and pause for the server's consent.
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

    // A request that starts on https may be redirected only to https. NOSIGNAL keeps libcurl from
    // using signals for its time-outs, which would not suit a program with several threads. The
    // request's own time-out covers the whole transfer, beside the limits for connecting and
    // stalling.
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
        // Taking fewer bytes than offered makes libcurl abort the transfer. With a limit of 1000,
        // 900 bytes held and 200 more offered, 1100 is too many and the transfer fails; exactly
        // 1000 would pass.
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

    // Whole-number division keeps the class of the status: 204 gives 2 and 301 gives 3. Before any
    // response the status is 0, which is no success.
    bool isSuccess() const { return status() / 100 == 2; }

    CURLM* multi;
    Request request;
    ReplyHandler onReply;
    ProgressHandler onProgress;
    // Members are destroyed in reverse, so `easy` goes first, then the header list and the request
    // that it points to.
    Handle<curl_slist, &CurlLibrary::slist_free_all> headers;
    Handle<CURL, &CurlLibrary::easy_cleanup> easy{curl().easy_init()};
    Reply reply;
    std::size_t reportedBytes = 0;
    bool finished = false;
};

constexpr char WITHOUT_THE_LIBRARY[] = "the HTTP library is missing";

// Requests wait in order until the library is there, and fail as on a network that is down if it is missing.
class Client {
public:
    static Client& get() {
        static Client client;
        return client;
    }

    // Only queues, so a handler never runs inside the call that sends its request.
    void send(Request request, ReplyHandler onReply, ProgressHandler onProgress) {
        waiting.push_back({std::move(request), std::move(onReply), std::move(onProgress)});
    }

    // On a thread of its own, as the resolver and the connection may take seconds. It is left to end by
    // itself, so that neither a tick nor the game's end waits for a host that does not answer.
    void reach(const std::string& url, std::function<void(bool)> onAnswer) {
        // The task has its own copy of the address and shares only the answer's state with the
        // client. A future from a packaged_task does not wait when it is destroyed, so shutDown
        // can drop a check that is still running.
        std::packaged_task<bool()> trying([url] { return takesConnection(url); });
        reaching.push_back({url, trying.get_future().share(), std::move(onAnswer)});
        std::thread(std::move(trying)).detach();
    }

    bool hasRequests() const { return !waiting.empty() || !transfers.empty(); }

    // Nothing while the library is loading: the requests wait.
    void startWaiting(std::optional<const CurlLibrary*> library) {
        if (!library || waiting.empty()) {
            return;
        }
        // A null pointer means that the library is missing, while an empty optional means that it
        // is still loading. The handlers are set aside for runHandlers rather than called here.
        if (!*library) {
            for (Waiting& each : std::exchange(waiting, {})) {
                refused.push_back(std::move(each.onReply));
            }
            return;
        }
        // Made once and then shared by all transfers, which lets libcurl reuse their connections.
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
            // Leads from libcurl's handle back to the Transfer that stored itself there. finish
            // only marks it: the handle stays in the multi handle until runHandlers drops the
            // transfer, so the message stays valid here.
            curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            transfer->finish(message->data.result);
        }
    }

    void waitFor(std::string_view address) {
        for (const Reaching& each : reaching) {
            if (each.url.starts_with(address)) {
                each.answer.wait();
            }
        }
        // Checks alone do not make the library load.
        if (!hasRequests()) {
            return;
        }
        startWaiting(library.load());
        // Transfers to other addresses move on too, but only those that match keep the loop going.
        // If the library is missing, startWaiting has emptied the queue and the loop ends at once.
        for (advance(); isRequesting(address); advance()) {
            curl().multi_poll(multi.get(), nullptr, 0, WAIT_STEP_MILLISECONDS, nullptr);
        }
    }

    bool isWaitingFor(std::string_view address) const {
        return isRequesting(address) || std::ranges::any_of(reaching, [&](const Reaching& each) {
                   return each.url.starts_with(address);
               });
    }

    // Handlers may send and cancel requests, so this walks a copy of the list.
    void runHandlers() {
        std::vector<Reaching> answered;
        // Answered checks leave the list before any handler runs, so a handler can start new
        // checks without disturbing this walk.
        std::erase_if(reaching, [&](Reaching& each) {
            if (each.answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                return false;
            }
            answered.push_back(std::move(each));
            return true;
        });
        for (const Reaching& each : answered) {
            if (each.onAnswer) {
                each.onAnswer(each.answer.get());
            }
        }
        for (const ReplyHandler& onReply : std::exchange(refused, {})) {
            if (onReply) {
                onReply({.status = 0, .body = "", .error = WITHOUT_THE_LIBRARY});
            }
        }
        for (const auto& transfer : std::vector(transfers)) {
            // An earlier handler may have emptied the list through shutDown, and a dropped
            // transfer must stay silent.
            if (std::ranges::count(transfers, transfer) > 0) {
                transfer->reportProgress();
            }
            // Erasing first makes delivery happen once and lets the handler see the request as
            // gone. The copied list keeps the transfer alive until its handler returns.
            if (transfer->isFinished() && std::erase(transfers, transfer) > 0) {
                transfer->deliver();
            }
        }
    }

    // Refused requests count here but not in hasRequests, so poll still delivers their errors
    // without turning to the library again.
    bool isBusy() const { return hasRequests() || !refused.empty() || !reaching.empty(); }

    // Waits for the library only when there is something to upload.
    void shutDown() {
        // Starting the queue starts all of it, downloads included, but the loop below waits only
        // for transfers with a body.
        if (std::ranges::any_of(waiting, [](const Waiting& each) { return !each.request.body.empty(); })) {
            startWaiting(library.load());
        }
        waiting.clear();
        refused.clear();
        reaching.clear();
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

    struct Reaching {
        std::string url;
        std::shared_future<bool> answer;
        std::function<void(bool)> onAnswer;
    };

    bool isRequesting(std::string_view address) const {
        return std::ranges::any_of(transfers,
                                   [&](const auto& each) { return each->isWaitingFor(address); }) ||
               std::ranges::any_of(
                   waiting, [&](const Waiting& each) { return each.request.url.starts_with(address); });
    }

    // Declared before the transfers and so destroyed after them, since each of them takes its
    // handle out of this one.
    Handle<CURLM, &CurlLibrary::multi_cleanup> multi;
    std::vector<std::shared_ptr<Transfer>> transfers;
    std::vector<Waiting> waiting;
    std::vector<ReplyHandler> refused; // for want of the library
    std::vector<Reaching> reaching;
};

bool loadsOnItsOwnThread = false;

} // namespace

void loadOnItsOwnThread() {
    loadsOnItsOwnThread = true;
}

void send(Request request, ReplyHandler onReply, ProgressHandler onProgress) {
    Client::get().send(std::move(request), std::move(onReply), std::move(onProgress));
}

void reach(const std::string& url, std::function<void(bool reached)> onAnswer) {
    Client::get().reach(url, std::move(onAnswer));
}

void poll() {
    if (Client& client = Client::get(); client.isBusy()) {
        if (client.hasRequests()) {
            if (loadsOnItsOwnThread) {
                library.startLoading();
            }
            // While the library loads on its thread this passes an empty optional, and the
            // requests stay queued for a later poll.
            client.startWaiting(library.loadUnlessLoading());
            client.advance();
        }
        client.runHandlers();
    }
}

void drain(std::string_view address) {
    // Goes round again when handlers have sent more to the address, so it does not return while
    // they keep doing so.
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
    // Taking the bytes as unsigned keeps the table index in range: 0xC3 gives 12 and 3, so "%C3".
    // A space becomes "%20" and a slash "%2F".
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
    return hostOf(text).has_value();
}

} // namespace zorvane::Http
