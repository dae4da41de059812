/*
 * Builds a game whose chance, date and folder are settled beforehand, then turns calls into input
 * events and ticks. Input is handled at once; wait is what moves the game on, and until is built
 * on it. The touch methods share the map of fingers that are down, which keeps their events in
 * order: a finger moves or lifts after it has gone down.
 */
#include "drive/driver.hpp"

#include "drive/sightings.hpp"
#include "platform/http.hpp"
#include "platform/platform_error.hpp"
#include "platform/random.hpp"
#include "runtime/snapshot.hpp"

#include <fstream>
#include <thread>

namespace zorvane {

namespace {

using Kind = InputEvent::Kind;

constexpr std::chrono::milliseconds PAUSE_FOR_REPLIES{2}; // a tick

// Settles chance, the date and the folder, which must all come before the game's first breath.
Options prepare(const DriveOptions& options, std::optional<TemporaryFolder>& temporaryFolder) {
    Random::seed(options.seed);
    Clock::simulate(options.date.toDate());
    Options game = options.game;
    if (game.dataDirectory.empty()) {
        game.dataDirectory = temporaryFolder.emplace().path();
    }
    return game;
}

std::string startBackend(Installation& installation) {
    installation.startBackend();
    return installation.builtInBackendAddress();
}

} // namespace

// Relies on members starting in the order of their declaration: prepare fills temporaryFolder
// while installation is being made, and the backend runs before the game does. They end in
// reverse, the folder last.
Driver::Driver(const DriveOptions& options)
    : installation(prepare(options, temporaryFolder)), game(startBackend(installation)), whim(options.seed) {}

Driver::~Driver() = default;

void Driver::wait(int ticks) {
    for (int tick = 0; tick < ticks; ++tick) {
        game.tick();
        if (afterEachTick) {
            afterEachTick();
        }
        // A backend elsewhere answers in real time, which a whole script could otherwise outrun.
        if (Http::isBusy() && installation.builtInBackendAddress().empty()) {
            std::this_thread::sleep_for(PAUSE_FOR_REPLIES);
        }
    }
}

bool Driver::until(const std::function<bool()>& condition, int limit) {
    // Tested before the first tick, so a condition that already holds takes no time. With a limit
    // of 600 it is tested up to 601 times.
    for (int waited = 0; !condition(); ++waited) {
        if (waited >= limit) {
            return false;
        }
        wait();
    }
    return true;
}

void Driver::advanceDate(std::chrono::seconds time) {
    Clock::simulate(Clock::now() + time);
}

void Driver::tap(Point point) {
    // The lowest finger not in use, since press would lift one that a script holds down.
    int finger = 0;
    while (fingers.contains(finger)) {
        ++finger;
    }
    press(finger, point);
    release(finger);
}

void Driver::tap(std::string_view path) {
    const std::vector<Sighting> matches = sightingsOf(path);
    for (const Sighting& match : matches) {
        if (const std::optional<Point> middle = match.middle()) {
            tap(*middle);
            return;
        }
    }
    throw CheckFailed(std::string(path) + (matches.empty() ? " is not visible" : " is off the screen"));
}

void Driver::press(int finger, Point point) {
    // Lifts a finger already down, so the game gets an up between two downs.
    release(finger);
    fingers[finger] = point;
    game.handle({.kind = Kind::FingerDown, .finger = finger, .position = point});
}

void Driver::move(int finger, Point point) {
    if (fingers.contains(finger)) {
        fingers[finger] = point;
        game.handle({.kind = Kind::FingerMove, .finger = finger, .position = point});
    }
}

void Driver::release(int finger) {
    // Taken out of the map in the same step, so a second release sends nothing. The finger lifts
    // where it last was.
    if (const auto lifted = fingers.extract(finger)) {
        game.handle({.kind = Kind::FingerUp, .finger = finger, .position = lifted.mapped()});
    }
}

void Driver::setKey(Key key, bool isDown) {
    game.handle({.kind = isDown ? Kind::KeyDown : Kind::KeyUp, .key = key});
}

void Driver::tilt(double acceleration) {
    game.handle({.kind = Kind::Tilt, .tilt = acceleration});
}

void Driver::setActive(bool isActive) {
    game.handle({.kind = isActive ? Kind::Activate : Kind::Deactivate});
}

Image Driver::capture() {
    if (!camera) {
        camera = std::make_unique<OffscreenWindow>();
    }
    return camera->capture(game.picture());
}

void Driver::saveShot(const std::filesystem::path& pngFile) {
    // Flushed inside the test, as a full disk may show only when the buffer is written out.
    if (!(std::ofstream(pngFile, std::ios::binary) << encodePng(capture()) << std::flush)) {
        throw PlatformError("cannot write " + pngFile.string());
    }
}

} // namespace zorvane
