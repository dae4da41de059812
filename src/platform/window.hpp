// The desktop window that stands in for the phone's screen, and an invisible one for taking pictures.
#pragma once

#include "platform/input.hpp"
#include "platform/scene.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace zorvane {

// Has the proportion of the device's screen.
class Window {
public:
    // Work for another thread while OpenGL starts, which takes most of a start: it answers the first picture,
    // which that thread then paints, so that it only needs uploading once the window is up.
    using Meanwhile = std::function<const Scene&()>;

    // Throws PlatformError when there is no display, and whatever `meanwhile` throws.
    explicit Window(const Meanwhile& meanwhile = {});
    ~Window();

    // What the player did since the last call.
    std::vector<InputEvent> takeInput();
    void waitForInput(std::chrono::milliseconds longest);
    bool isClosed() const;
    bool isHidden() const;

    struct Effort {
        std::chrono::nanoseconds rasterising;
        std::chrono::nanoseconds drawing;
    };

    // Answers how long it took, or nothing when the window shows that picture already.
    std::optional<Effort> show(const Scene& scene);

private:
    class Desktop;
    std::unique_ptr<Desktop> desktop;
};

// Draws as the window does, at the size of the device's screen, and needs no display.
class OffscreenWindow {
public:
    explicit OffscreenWindow(const Window::Meanwhile& meanwhile = {});
    ~OffscreenWindow();

    Image capture(const Scene& scene);

private:
    struct Surface;
    std::unique_ptr<Surface> surface;
};

} // namespace zorvane
