// Plays the whole game on a simulated clock, as fast as it can go, with no display and no sound device.
// Input takes the same road as a player's, so a covered or disabled button does not react.
#pragma once

#include "app/game_loop.hpp"
#include "app/installation.hpp"
#include "drive/temporary_folder.hpp"
#include "platform/clock.hpp"
#include "platform/window.hpp"

#include <iosfwd>
#include <map>
#include <random>

namespace zorvane {

// The game did not do what was expected of it.
struct CheckFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DriveOptions {
    std::uint64_t seed = 1;
    LocalDate date{2024, 6, 12, 15, 0, 0};
    Options game{}; // without a data folder, a temporary one is used
};

class Driver {
public:
    static constexpr int PATIENCE_TICKS = 36000;

    // Starts the game, which a process can do only once.
    explicit Driver(const DriveOptions& options = {});
    ~Driver();

    Main& application() const { return game.application(); }

    // ---- Scripts (docs/scripts.md). These throw CheckFailed, or UsageError for a line that makes no sense.

    // Runs each line as soon as it is read, and prints to `out`.
    void run(std::istream& script, std::ostream& out);
    // Answers what the lines print.
    std::string run(const std::string& lines);

    // ---- Time

    void wait(int ticks = 1);
    // Ticks until the condition holds. False when it still does not after `limit` ticks.
    bool until(const std::function<bool()>& condition, int limit = PATIENCE_TICKS);
    void advanceDate(std::chrono::seconds time);

    std::function<void()> afterEachTick; // for whoever wants to watch

    // ---- Input, none of which takes any time

    void tap(Point point);
    void tap(std::string_view path);
    void press(int finger, Point point);
    void move(int finger, Point point);
    void release(int finger);
    void setKey(Key key, bool isDown);
    void tilt(double acceleration);
    void setActive(bool isActive);

    // ---- Players, who do take time

    // Ticks with random input, mostly on things that take it.
    void monkey(int ticks);
    // Finds the way to the title screen by input alone. A failed check when there is none.
    void goHome();

    // ---- Looking

    // One of a script's values, such as "screen", "score" or "text:window.title".
    std::string value(std::string_view name) const;
    // The same as a number; a failed check when it is none.
    double number(std::string_view name) const;
    const Scene& picture() { return game.picture(); }
    Image capture();
    void saveShot(const std::filesystem::path& pngFile);

    // ---- Set-up. Grants have no side effects: they earn no further stars, gifts or notices.

    void grantCoins(int amount);
    void grantStars(int amount);
    // Every product, chest and tournament.
    void grantAll();
    void finishLoading();
    // Taps away any advert or system window above the game. Launching does so too.
    void closeAdverts();
    // From wherever the game is, even from another game. They return as the fade ends and the game starts.
    void launchMinigame(int id);
    void launchChallenge(int id);
    // Runs a direct change to the game as one event, which is saved as it ends.
    void perform(const std::function<void()>& event) { game.perform(event); }

private:
    void reachYieldingScreen();
    void launch(int tab, int id);

    std::optional<TemporaryFolder> temporaryFolder;
    Installation installation;
    GameLoop game;
    std::map<int, Point> fingers; // those that are down
    std::mt19937_64 whim;         // the monkey's own chance, which leaves the game's alone
    std::unique_ptr<OffscreenWindow> camera;
};

} // namespace zorvane
