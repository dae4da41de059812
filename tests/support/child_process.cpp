/*
 * Runs a program with its three standard streams tied to files in a temporary folder, so a test
 * can read the output at any time and no full pipe can block the child. The constructor starts it,
 * and the destructor ends it and waits. The exit status is collected once and kept, since a
 * process can be waited for only once.
 */
#include "support/child_process.hpp"

#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

namespace zorvane {

using namespace std::chrono_literals;

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 1min;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

ChildProcess::ChildProcess(std::vector<std::string> command, const std::string& input) {
    // Listed in the order of descriptors 0, 1 and 2, which serve as indexes.
    const std::filesystem::path files[]{streams.path() / "in", streams.path() / "out",
                                        streams.path() / "err"};
    // The unnamed stream closes at the end of this statement, so the input is complete before the
    // child starts.
    std::ofstream(files[STDIN_FILENO]) << input;
    std::vector<char*> arguments;
    for (std::string& argument : command) {
        arguments.push_back(argument.data());
    }
    arguments.push_back(nullptr);

    id = fork();
    if (id < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot start " + command[0]);
    }
    if (id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
            // The opened descriptor closes on exec, while the duplicate stays open.
            dup2(open(files[stream].c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR), stream);
        }
        execvp(arguments[0], arguments.data());
        // Skips the exit handlers that the child copied from the test.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    terminate();
}

int ChildProcess::exitStatus() {
    if (!status) {
        int raw = 0;
        if (!eventually([&] { return waitpid(id, &raw, WNOHANG) == id; })) {
            // After a minute it is killed, which gives 128 + 9 = 137.
            kill(id, SIGKILL);
            waitpid(id, &raw, 0);
        }
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    return *status;
}

int ChildProcess::terminate() {
    // Once collected, the id may belong to another process.
    if (!status) {
        kill(id, SIGTERM);
    }
    return exitStatus();
}

std::string ChildProcess::output() const {
    return Files::read(streams.path() / "out").value_or("");
}

std::string ChildProcess::errors() const {
    return Files::read(streams.path() / "err").value_or("");
}

} // namespace zorvane
