/*
 * Carries out the game's requests to the desktop by starting helper programs and through SDL's
 * clipboard. Until connect() replaces the shared instance's functions, the defaults from the
 * header stay in place and do nothing.
 */
#include "platform/desktop.hpp"

#include "platform/http.hpp"
#include "platform/log.hpp"

#include <SDL.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace zorvane {

namespace {

// Without a shell, so no argument can become a command, and without waiting for it.
void startProgram(std::vector<std::string> command) {
    // These pointers lead into the strings of `command`, which must stay unchanged until the
    // program is started.
    std::vector<char*> arguments;
    for (std::string& argument : command) {
        arguments.push_back(argument.data());
    }
    // The argument list ends at a null pointer.
    arguments.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
        Log::warn("cannot start " + command[0]);
        return;
    }
    // Collects the child's exit status, without which it would stay a zombie while the game runs.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

} // namespace

void Desktop::open(Text address) const {
    if (Http::isWebAddress(address) || address.starts_with(PROFILE_LINK)) {
        browse(address);
    } else {
        Log::warn("not a web address: " + address);
    }
}

Desktop& Desktop::current() {
    static Desktop desktop;
    return desktop;
}

void Desktop::connect() {
    current() = {
        .browse =
            [](Text address) {
                startProgram({"xdg-open", address});
            },
        .copyText = [](Text text) { return SDL_SetClipboardText(text.c_str()) == 0; },
        .notify =
            [](Text summary, Text body) {
                // After "--" a summary that begins with a dash is not read as an option.
                startProgram({"notify-send", "--", summary, body});
            },
    };
}

} // namespace zorvane
