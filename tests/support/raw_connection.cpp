/*
 * Speaks to a local server over a bare TCP socket, so a test decides which bytes go out and when.
 * Sending and receiving share one loop around poll, because a server may answer or close before
 * the request is complete. Whatever arrives is added to one answer that lasts as long as the
 * connection, and the status is worked out from all of it again after each read.
 */
#include "support/raw_connection.hpp"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace zorvane {

namespace {

using std::chrono::steady_clock;

// On Linux the send timeout also limits how long connect may block.
constexpr timeval LONGEST_CONNECT{.tv_sec = 3, .tv_usec = 0};

// The status of the final answer: that after any "100 Continue".
int finalStatus(std::string_view bytes) {
    int status = 0;
    std::size_t at = 0;
    // The status is the three characters from the tenth on, so twelve must have arrived: "HTTP/1.1
    // 200" gives 200. After a 100 the search goes on behind its blank line, and if that has not
    // come yet, 100 stands for now.
    while (bytes.substr(at).starts_with("HTTP/1.") && bytes.size() >= at + 12) {
        status = std::atoi(std::string(bytes.substr(at + 9, 3)).c_str());
        const std::size_t end = bytes.find("\r\n\r\n", at);
        if (status != 100 || end == std::string_view::npos) {
            break;
        }
        at = end + 4;
    }
    return status;
}

} // namespace

RawConnection::RawConnection(int port) : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    if (socket < 0) {
        throw std::system_error(errno, std::generic_category(), "socket");
    }
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &LONGEST_CONNECT, sizeof LONGEST_CONNECT);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // Kept because close may change errno.
        const int error = errno;
        close(socket);
        throw std::system_error(error, std::generic_category(), "connect");
    }
    // Only after connecting, so that connect itself could wait.
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
}

// The source is left with -1, so that one object alone closes the socket.
RawConnection::RawConnection(RawConnection&& other) noexcept
    : socket(std::exchange(other.socket, -1)), answer(std::move(other.answer)) {}

RawConnection& RawConnection::operator=(RawConnection&& other) noexcept {
    std::swap(socket, other.socket);
    std::swap(answer, other.answer);
    return *this;
}

RawConnection::~RawConnection() {
    if (socket >= 0) {
        close(socket);
    }
}

RawConnection::Answer RawConnection::exchange(std::string_view head, std::string_view filler,
                                              std::size_t count, std::string_view tail, Duration limit) {
    const auto begin = steady_clock::now();
    const auto end = begin + std::chrono::duration_cast<steady_clock::duration>(limit);
    std::string_view part = head;
    int parts = 0; // head, then the filler `count` times, then the tail
    const auto nextPart = [&] {
        ++parts;
        // With a count of 2, parts 1 and 2 are the filler, 3 is the tail, and from 4 on nothing is
        // left.
        part = parts <= static_cast<int>(count) ? filler : parts == static_cast<int>(count) + 1 ? tail : "";
    };
    while (!answer.closed && steady_clock::now() < end) {
        const bool sending = !part.empty() || parts <= static_cast<int>(count);
        // Writability is watched only while there is something to send, as otherwise poll would
        // return at once, again and again.
        pollfd watched{
            .fd = socket, .events = static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), .revents = 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - steady_clock::now());
        // At least 1 ms, since a negative timeout would wait without end.
        if (poll(&watched, 1, static_cast<int>(std::max<long>(1, left.count()))) <= 0) {
            continue;
        }
        receive();
        if (sending && (watched.revents & POLLOUT) != 0 && !answer.closed) {
            if (part.empty()) {
                nextPart();
                continue;
            }
            const ssize_t sent = send(socket, part.data(), part.size(), MSG_NOSIGNAL);
            // A send may take only some of the bytes, and the rest stays for the next round.
            if (sent > 0) {
                part.remove_prefix(static_cast<std::size_t>(sent));
            } else if (sent < 0 && errno != EAGAIN && errno != EINTR) {
                part = {}; // reset: whatever answer there is may still arrive, or already has
                // Beyond the tail, so the loop only listens from here on.
                parts = static_cast<int>(count) + 2;
            }
        }
    }
    answer.took = steady_clock::now() - begin;
    return answer;
}

// Answers how many bytes were taken, which may be fewer than given, and 0 once the other side has
// closed.
std::size_t RawConnection::trickle(std::string_view bytes) {
    const ssize_t sent = closed() ? 0 : send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    return sent > 0 ? static_cast<std::size_t>(sent) : 0;
}

int RawConnection::localPort() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

bool RawConnection::closed() {
    receive();
    return answer.closed;
}

void RawConnection::receive() {
    char bytes[65536];
    // Reads until nothing is waiting. A reset counts as closed, just as an orderly end does.
    while (!answer.closed) {
        const ssize_t got = recv(socket, bytes, sizeof bytes, MSG_DONTWAIT);
        if (got > 0) {
            answer.bytes.append(bytes, static_cast<std::size_t>(got));
        } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
            answer.closed = true;
        } else {
            break;
        }
    }
    answer.status = finalStatus(answer.bytes);
}

} // namespace zorvane
