// An X server whose screen is a file. Programs started from now on open their windows on it.
#pragma once

#include "platform/geometry.hpp"
#include "platform/image.hpp"
#include "support/child_process.hpp"

#include <endian.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace zorvane {

// Starts Xvfb with its screen kept in a file of a temporary folder, points DISPLAY at it, and lets
// a test look at pixels and drive windows through xdotool. The file is mapped at the first look
// and the mapping is kept, so later looks see what the server has drawn since without reading the
// file again. The folder is declared before the server because the server's arguments need its
// path, and so that it outlives the server on destruction.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& size = "900x700")
        : server({"Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", size + "x24",
                  "-fbdir", folder.path()}) {
        // The server picks a free display number and writes it to descriptor 1, as `-displayfd`
        // asks. The newline tells that the number is whole: "99\n" becomes ":99" below.
        if (!eventually([&] { return server.output().ends_with('\n'); })) {
            throw std::runtime_error("Xvfb does not start: " + server.errors());
        }
        // Changes the environment of this process, which children started later inherit. It is not
        // put back on destruction.
        setenv("DISPLAY", (':' + std::to_string(std::stoi(server.output()))).c_str(), 1);
    }
    ~VirtualDisplay() {
        if (mapped) {
            ::munmap(mapped, mappedBytes);
        }
    }

    Color pixel(Point point) const {
        const Screen screen = read();
        // Rows are counted in `rowPixels`, not `width`, as a row may be padded at its end. The
        // point must lie on the screen: the index is not checked.
        return screen.rows[std::lround(point.y) * screen.rowPixels + std::lround(point.x)];
    }

    // True while no window has drawn anything: the empty screen is black.
    bool isBlank() const {
        const Screen screen = read();
        for (int row = 0; row < screen.height; ++row) {
            const std::uint32_t* pixels = screen.rows + static_cast<std::ptrdiff_t>(row) * screen.rowPixels;
            // The top byte is no part of a 24-bit colour, so it is masked out.
            if (std::any_of(pixels, pixels + screen.width,
                            [](std::uint32_t pixel) { return pixel & 0xFFFFFF; })) {
                return false;
            }
        }
        return true;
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
        // The fields must come in this order. The window's number is skipped, and an empty report
        // leaves the box as it was made.
        std::sscanf(report.c_str(), "WINDOW=%*d X=%lf Y=%lf WIDTH=%lf HEIGHT=%lf", &box.x, &box.y, &box.width,
                    &box.height);
        return box;
    }

    // The point is on the screen, not in the window: add the corner of `gameWindow()` to reach a
    // spot inside it.
    static void click(Point point) {
        xdotool({"mousemove", std::to_string(std::lround(point.x)), std::to_string(std::lround(point.y)),
                 "click", "1"});
    }

private:
    struct Screen {
        const std::uint32_t* rows;
        int width;
        int height;
        int rowPixels;
    };

    // The screen file as the server writes it: a header, a colour table, then rows of 32-bit pixels.
    Screen read() const {
        if (!mapped) {
            const int file = ::open((folder.path() / "Xvfb_screen0").c_str(), O_RDONLY);
            struct stat status {};
            if (file < 0 || ::fstat(file, &status) != 0) {
                throw std::runtime_error("cannot read the screen of Xvfb");
            }
            mappedBytes = static_cast<std::size_t>(status.st_size);
            mapped = ::mmap(nullptr, mappedBytes, PROT_READ, MAP_SHARED, file, 0);
            ::close(file);
            // A failed mapping is not null, so it is reset; otherwise the destructor would unmap
            // it and the next look would take it for a good one.
            if (mapped == MAP_FAILED) {
                mapped = nullptr;
                throw std::runtime_error("cannot map the screen of Xvfb");
            }
        }
        constexpr int HEADER_LENGTH_AT = 0, WIDTH_AT = 16, HEIGHT_AT = 20, ROW_LENGTH_AT = 48,
                      COLOR_COUNT_AT = 76, COLOR_BYTES = 12;
        const auto* bytes = static_cast<const unsigned char*>(mapped);
        const auto header = [&](int offset) {
            std::uint32_t word = 0;
            std::memcpy(&word, bytes + offset, sizeof word);
            return static_cast<int>(be32toh(word));
        };
        // The header's words are big-endian. With a header of 160 bytes and 256 colours, the
        // pixels start at 160 + 256 * 12 = 3232; a row of 3600 bytes is 900 pixels.
        return {reinterpret_cast<const std::uint32_t*>(bytes + header(HEADER_LENGTH_AT) +
                                                       header(COLOR_COUNT_AT) * COLOR_BYTES),
                header(WIDTH_AT), header(HEIGHT_AT), header(ROW_LENGTH_AT) / 4};
    }

    TemporaryFolder folder;
    ChildProcess server;
    mutable void* mapped = nullptr;
    mutable std::size_t mappedBytes = 0;
};

} // namespace zorvane
