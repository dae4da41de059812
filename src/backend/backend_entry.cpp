// zorvane-backend: the local backend on its own, for several games to share.
#include "backend/backend.hpp"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <iostream>

namespace {

namespace fs = std::filesystem;

constexpr int EXIT_BAD_USAGE = 2;

fs::path defaultDataDirectory() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    return (data && *data ? fs::path(data) : fs::path(home ? home : ".") / ".local/share") /
           "zorvane-backend";
}

void serveUntilStopped(const zorvane::Backend::Options& options) {
    // Blocked before the server starts its threads, so that only `sigwait` receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const zorvane::Backend backend(options);
    std::cout << backend.address() << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
}

} // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write would kill the server; ignored, the write fails, as on a full disk, and
    // that request alone is refused.
    std::signal(SIGXFSZ, SIG_IGN);
    zorvane::Backend::Options options{.dataDirectory = defaultDataDirectory(),
                                      .songsDirectory =
                                          fs::canonical("/proc/self/exe").parent_path() / "Songs"};
    CLI::App app("Serves My Zorvane's cloud copies, songs and time, and prints its address.");
    app.add_option("--port", options.port, "Port to listen on (default: any free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--host", options.host, "Address to listen on")->capture_default_str();
    app.add_option("--data-dir", options.dataDirectory,
                   "Folder of the records and of settings.json, which holds the application id and the key");
    try {
        app.parse(argc, argv);
        serveUntilStopped(options);
    } catch (const CLI::Success& help) {
        return app.exit(help);
    } catch (const std::exception& error) {
        std::cerr << "zorvane-backend: " << error.what() << '\n';
        return EXIT_BAD_USAGE;
    }
}
