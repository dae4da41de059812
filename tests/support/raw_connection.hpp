// A client that speaks HTTP to a server on loopback byte by byte, as a careless or hostile one would.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace zorvane {

class RawConnection {
public:
    using Duration = std::chrono::duration<double, std::milli>;

    struct Answer {
        int status = 0; // of the last status line received, such as 100 and then 413; 0 for none
        std::string bytes;
        bool closed = false; // by the server, before the time was up
        Duration took{};     // until the server closed, or the time was up
    };

    // Throws `std::system_error` when the server takes no connection.
    explicit RawConnection(int port);
    RawConnection(RawConnection&& other) noexcept;
    RawConnection& operator=(RawConnection&& other) noexcept;
    ~RawConnection();

    // Sends `head`, then `filler` `count` times, then `tail`, reading all the while, until the server closes
    // the connection or `limit` is up. What the server does not take in time is not sent.
    Answer exchange(std::string_view head, std::string_view filler = {}, std::size_t count = 0,
                    std::string_view tail = {}, Duration limit = std::chrono::seconds(5));
    // Sends what the socket takes at once, and answers how much that was.
    std::size_t trickle(std::string_view bytes);
    // Reads what has arrived; true once the server has closed the connection.
    bool closed();
    const std::string& received() const { return answer.bytes; }
    int status() const { return answer.status; }
    int localPort() const;

private:
    // Reads what has arrived without waiting.
    void receive();

    int socket = -1;
    Answer answer;
};

} // namespace zorvane
