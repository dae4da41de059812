// What the game asks of the desktop around it. Only the real game connects one: tests and scripted runs open
// no browser and leave the clipboard alone.
#pragma once

#include <functional>
#include <string>

namespace zorvane {

struct Desktop {
    using Text = const std::string&;

    std::function<void(Text address)> browse = [](Text) {};
    std::function<bool(Text text)> copyText = [](Text) { return true; };
    std::function<void(Text summary, Text body)> notify = [](Text, Text) {};

    // Hands a web address or a social app's profile link to `browse`, and refuses anything else.
    void open(Text address) const;

    static constexpr char PROFILE_LINK[] = "instagram://user?username="; // followed by the name

    static Desktop& current();
    // Makes the current one this machine's.
    static void connect();
};

} // namespace zorvane
