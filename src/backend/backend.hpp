// The local backend: the table of cloud copies, the song storage and the time service, over HTTP.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace zorvane {

// Serves on threads of its own from construction to destruction.
class Backend {
public:
    struct Options {
        std::filesystem::path dataDirectory;  // its "settings.json" and "players.sqlite"; created if missing
        std::filesystem::path songsDirectory; // "Mus1.mp3" to "Mus49.mp3"
        std::string host = "127.0.0.1";
        int port = 0; // 0: any free port
        // Called on the server's threads.
        std::function<std::chrono::system_clock::time_point()> now = std::chrono::system_clock::now;
    };

    // Throws `std::runtime_error` with a one-line message when it cannot start.
    explicit Backend(Options options);
    ~Backend();

    std::string address() const; // such as "http://127.0.0.1:40123"
    const std::string& applicationId() const;
    const std::string& secretKey() const;

private:
    class Server;
    std::unique_ptr<Server> server;
};

} // namespace zorvane
