// An X server whose screen is a file. Programs started from now on open their windows on it.
#pragma once

#include "platform/geometry.hpp"
#include "platform/image.hpp"
#include "support/child_process.hpp"

#include <fstream>

namespace zorvane {

class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& size = "900x700")
        : server({"Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", size + "x24",
                  "-fbdir", folder.path()}) {
        if (!eventually([&] { return server.output().ends_with('\n'); })) {
            throw std::runtime_error("Xvfb does not start: " + server.errors());
        }
        setenv("DISPLAY", (':' + std::to_string(std::stoi(server.output()))).c_str(), 1);
    }

    Color pixel(Point point) const {
        constexpr int HEADER_LENGTH_AT = 0, ROW_LENGTH_AT = 48, COLOR_COUNT_AT = 76, COLOR_BYTES = 12;
        std::ifstream dump(folder.path() / "Xvfb_screen0", std::ios::binary);
        const auto wordAt = [&](std::streamoff offset) {
            std::uint32_t word = 0;
            dump.seekg(offset).read(reinterpret_cast<char*>(&word), sizeof word);
            return word;
        };
        const auto header = [&](int offset) { return be32toh(wordAt(offset)); };
        return wordAt(header(HEADER_LENGTH_AT) + header(COLOR_COUNT_AT) * COLOR_BYTES +
                      std::lround(point.y) * header(ROW_LENGTH_AT) + std::lround(point.x) * 4);
    }

    static std::string xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        ChildProcess tool(arguments);
        tool.exitStatus();
        return tool.output();
    }

    // Empty until the game has a window.
    static Rect gameWindow() {
        Rect box;
        const std::string report =
            xdotool({"search", "--onlyvisible", "--name", "My Zorvane", "getwindowgeometry", "--shell"});
        std::sscanf(report.c_str(), "WINDOW=%*d X=%lf Y=%lf WIDTH=%lf HEIGHT=%lf", &box.x, &box.y, &box.width,
                    &box.height);
        return box;
    }

    static void click(Point point) {
        xdotool({"mousemove", std::to_string(std::lround(point.x)), std::to_string(std::lround(point.y)),
                 "click", "1"});
    }

private:
    TemporaryFolder folder;
    ChildProcess server;
};

} // namespace zorvane
