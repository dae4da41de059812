#include "platform/window.hpp"

#include "platform/device.hpp"
#include "platform/driver_leaks.hpp"
#include "platform/input_translator.hpp"
#include "platform/muted_errors.hpp"
#include "platform/platform_error.hpp"
#include "platform/renderer.hpp"

#include <future>
#include <string>

namespace zorvane {

namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;
using WindowHandle = SdlHandle<SDL_Window, SDL_DestroyWindow>;

constexpr const char* TITLE = "My Zorvane";
constexpr double LARGEST_SHARE_OF_DISPLAY = 0.92; // leaves room for the title bar
constexpr int MIN_WIDTH = 120;
// Correcting the proportion while the player still drags the frame would fight the window manager.
constexpr auto RESIZE_SETTLES_AFTER = 400ms;

enum class Display { Real, None };

class VideoSystem {
public:
    explicit VideoSystem(Display display) {
        SDL_SetHint(SDL_HINT_APP_NAME, TITLE);
        if (display == Display::None) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        } else {
            // Left to itself SDL would fall back on a driver that shows nothing.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
            SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
            SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
            SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
            SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        }
        const std::lock_guard starting(sdlParts());
        if (const MutedErrors muted; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw PlatformError(display == Display::None
                                    ? std::string("cannot draw off screen: ") + SDL_GetError()
                                    : "there is no display to open the window on (is DISPLAY set?)");
        }
        SDL_StopTextInput(); // or a held key would call up the input method
    }
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
    ~VideoSystem() {
        const std::lock_guard stopping(sdlParts());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Point screenSize() {
    return {1.0 * Device::current().screenWidth, 1.0 * Device::current().screenHeight};
}

int whole(double pixels) {
    return static_cast<int>(std::lround(pixels));
}

// The device's screen at `scale`, or at the largest that the display has room for.
Point sizeOnDisplay(int displayIndex, double scale) {
    if (SDL_Rect room; SDL_GetDisplayUsableBounds(displayIndex, &room) == 0) {
        scale =
            std::min({scale, room.w / screenSize().x, room.h * LARGEST_SHARE_OF_DISPLAY / screenSize().y});
    }
    const double width = std::floor(screenSize().x * scale + 0.01);
    return {width, std::round(width * screenSize().y / screenSize().x)};
}

WindowHandle createWindow(Point size, Uint32 flags) {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    WindowHandle window(SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, whole(size.x),
                                         whole(size.y), flags | SDL_WINDOW_OPENGL));
    if (!window) {
        throw PlatformError(std::string("cannot open the window: ") + SDL_GetError());
    }
    return window;
}

// Opens `window` and its drawing for `renderer` while another thread makes the first picture and paints it,
// and answers that picture. The display must be open already: opening it sets the locale for a moment, which
// could upset that thread.
std::optional<Scene> openWhilePainting(WindowHandle& window, Renderer& renderer,
                                       const Window::FirstPicture& firstPicture, Point size, Uint32 flags) {
    std::future<Scene> paintingAhead;
    if (firstPicture) {
        paintingAhead = std::async(std::launch::async, [&] {
            Scene scene = firstPicture();
            renderer.prepare(scene, Renderer::Quality::Draft);
            return scene;
        });
    }
    window = createWindow(size, flags);
    Drawing drawing = openDrawing(window.get());
    std::optional<Scene> painted;
    if (paintingAhead.valid()) {
        painted = paintingAhead.get();
    }
    renderer.attach(std::move(drawing));
    return painted;
}

// A mouse reports many small moves a tick. The menus tell a drag from a tap by the length of one move, so
// they get one a tick, as from a touch screen.
void appendInput(std::vector<InputEvent>& inputs, const InputEvent& input) {
    if (input.kind == InputEvent::Kind::FingerMove && !inputs.empty() && inputs.back().kind == input.kind &&
        inputs.back().finger == input.finger) {
        inputs.pop_back();
    }
    inputs.push_back(input);
}

} // namespace

class Window::Desktop {
public:
    explicit Desktop(const FirstPicture& firstPicture) {
        const std::optional<Scene> first = openWhilePainting(window, renderer, firstPicture, settledSize,
                                                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        SDL_SetWindowMinimumSize(window.get(), MIN_WIDTH, whole(MIN_WIDTH * screenSize().y / screenSize().x));
        if (first) {
            show(*first);
        }
    }

    std::vector<InputEvent> takeInput() {
        std::vector<InputEvent> inputs;
        for (SDL_Event event; SDL_PollEvent(&event);) {
            notice(event);
            if (const auto input = translator.translate(event)) {
                appendInput(inputs, *input);
            }
        }
        if (resizeSettles && steady_clock::now() > *resizeSettles) {
            resizeSettles.reset();
            restoreProportion();
        }
        return inputs;
    }

    std::optional<Effort> show(const Scene& scene) {
        if (shown && shown->looksLike(scene) && quality == Renderer::Quality::Final) {
            if (shown->upcoming != scene.upcoming) {
                renderer.prepare(scene, quality);
                shown = scene;
            }
            return std::nullopt;
        }
        const auto start = steady_clock::now();
        quality = renderer.prepare(scene, Renderer::Quality::Draft);
        const auto prepared = steady_clock::now();
        renderer.draw(scene);
        renderer.present();
        translator.setWindow(size(), scene.view);
        shown = scene;
        return Effort{prepared - start, steady_clock::now() - prepared};
    }

    bool hasAny(Uint32 flags) const { return (SDL_GetWindowFlags(window.get()) & flags) != 0; }

    bool isClosed = false;

private:
    Point size() const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window.get(), &width, &height);
        return {1.0 * width, 1.0 * height};
    }

    void notice(const SDL_Event& event) {
        if (event.type == SDL_QUIT) {
            isClosed = true;
        } else if (event.type == SDL_RENDER_DEVICE_RESET) {
            renderer.forgetTextures();
            shown.reset();
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            shown.reset();
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            resizeSettles = steady_clock::now() + RESIZE_SETTLES_AFTER;
            shown.reset();
        }
    }

    // Follows the side that the player changed most. A window that may not choose its size has margins.
    void restoreProportion() {
        const Point dragged = size();
        if (dragged == settledSize || dragged == correctedSize ||
            hasAny(SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) {
            return;
        }
        const Point change = dragged - settledSize;
        const bool followsWidth = std::abs(change.x / screenSize().x) > std::abs(change.y / screenSize().y);
        correctedSize = dragged;
        settledSize = sizeOnDisplay(SDL_GetWindowDisplayIndex(window.get()),
                                    followsWidth ? dragged.x / screenSize().x : dragged.y / screenSize().y);
        SDL_SetWindowSize(window.get(), whole(settledSize.x), whole(settledSize.y));
    }

    VideoSystem video{Display::Real};
    Point settledSize = sizeOnDisplay(0, 1);
    Point correctedSize; // a tiling window manager would insist on it for ever
    std::optional<steady_clock::time_point> resizeSettles;
    WindowHandle window; // opened once the renderer exists, and closed after it
    Renderer renderer{settledSize};
    InputTranslator translator;
    std::optional<Scene> shown;
    Renderer::Quality quality = Renderer::Quality::Final; // of that picture
};

Window::Window(const FirstPicture& firstPicture) {
    const IgnoredDriverLeaks whileDriversLoad;
    desktop = std::make_unique<Desktop>(firstPicture);
}

Window::~Window() = default;

std::vector<InputEvent> Window::takeInput() {
    return desktop->takeInput();
}

void Window::waitForInput(std::chrono::milliseconds longest) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(longest.count()));
}

bool Window::isClosed() const {
    return desktop->isClosed;
}

bool Window::isHidden() const {
    return desktop->hasAny(SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED);
}

std::optional<Window::Effort> Window::show(const Scene& scene) {
    return desktop->show(scene);
}

struct OffscreenWindow::Surface {
    explicit Surface(const Window::FirstPicture& firstPicture) {
        openWhilePainting(window, renderer, firstPicture, screenSize(), 0);
    }

    VideoSystem video{Display::None};
    WindowHandle window; // opened once the renderer exists, and closed after it
    Renderer renderer{screenSize()};
};

OffscreenWindow::OffscreenWindow(const Window::FirstPicture& firstPicture) {
    const IgnoredDriverLeaks whileDriversLoad;
    surface = std::make_unique<Surface>(firstPicture);
}

OffscreenWindow::~OffscreenWindow() = default;

Image OffscreenWindow::capture(const Scene& scene) {
    surface->renderer.prepare(scene, Renderer::Quality::Final);
    surface->renderer.draw(scene);
    return surface->renderer.readBack();
}

} // namespace zorvane
