/*
 * Runs an httplib server on a thread of its own and answers GET, POST and PUT through one handler.
 * The handler notes the request, takes the answer set at that moment and holds it back for its
 * delay. The mutex guards the answer, the notes and the stopping flag, which the test's thread
 * shares with the server's. The constructor returns once the server is running; the destructor
 * ends a delay in progress before it stops the server and joins the thread.
 */
#include "support/stub_server.hpp"

#include <httplib.h>

#include <condition_variable>
#include <thread>
#include <utility>

namespace zorvane {

namespace {

// The certificate names itself as issuer and is signed with its own key. Signing comes last, as
// the signature covers the fields set before it. The server takes references of its own to both,
// so the local owners may free theirs on return.
std::unique_ptr<httplib::Server> selfSignedServer() {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

} // namespace

struct StubServer::State {
    void serve(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        asked.push_back({request.method + " " + request.target,
                         {request.headers.begin(), request.headers.end()},
                         request.body});
        // Copied before the wait, which releases the mutex: an answer set meanwhile serves later
        // requests, not this one.
        const Answer given = answer;
        stopping.wait_for(lock, given.delay, [&] { return isStopping; });
        response.status = given.status;
        response.set_content(given.body, "application/octet-stream");
    }

    std::unique_ptr<httplib::Server> http;
    std::string address;
    std::thread listener;
    std::mutex mutex;
    std::condition_variable stopping;
    bool isStopping = false;
    Answer answer;
    std::vector<Asked> asked;
};

StubServer::StubServer(Scheme scheme) : state(std::make_unique<State>()) {
    state->http = scheme == Scheme::Https ? selfSignedServer() : std::make_unique<httplib::Server>();
    httplib::Server& http = *state->http;
    const httplib::Server::Handler serve = std::bind_front(&State::serve, state.get());
    http.Get(".*", serve).Post(".*", serve).Put(".*", serve);
    http.set_keep_alive_max_count(1).set_tcp_nodelay(true);
    state->address = (scheme == Scheme::Https ? "https://127.0.0.1:" : "http://127.0.0.1:") +
                     std::to_string(http.bind_to_any_port("127.0.0.1"));
    state->listener = std::thread([&http] { http.listen_after_bind(); });
    while (!http.is_running()) {
        std::this_thread::yield();
    }
}

StubServer::~StubServer() {
    {
        const std::scoped_lock lock(state->mutex);
        state->isStopping = true;
    }
    // Without this, a handler in a long delay would keep join() waiting until the delay was over.
    state->stopping.notify_all();
    state->http->stop();
    state->listener.join();
}

const std::string& StubServer::address() const {
    return state->address;
}

void StubServer::answer(Answer next) {
    const std::scoped_lock lock(state->mutex);
    state->answer = std::move(next);
}

std::vector<StubServer::Asked> StubServer::takeRequests() {
    const std::scoped_lock lock(state->mutex);
    return std::exchange(state->asked, {});
}

} // namespace zorvane
