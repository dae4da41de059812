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
    // Work for a second thread while this one opens the window and OpenGL, which is most of a start: it
    // begins once the display is open, and answers the first picture, which that thread then paints so that
    // it only needs uploading once the window is up.
    using FirstPicture = std::function<Scene()>;

    // Shows the first picture, when given one. Throws PlatformError when there is no display, and whatever
    // `firstPicture` throws.
    explicit Window(const FirstPicture& firstPicture = {});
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
    explicit OffscreenWindow(const Window::FirstPicture& firstPicture = {});
    ~OffscreenWindow();

    Image capture(const Scene& scene);

private:
    struct Surface;
    std::unique_ptr<Surface> surface;
};

} // namespace zorvane
