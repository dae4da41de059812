/*
 * Plays the game inside the benchmark through a driver and reports how fast, how idle and how lean
 * it is. Each measurement hangs a callback on the driver's ticks with a Watch, then lets a Tour or
 * the driver run ticks, and the callback gathers the samples. A Projector adds real time and
 * pictures where these matter, while the other measurements run as fast as they can. The callbacks
 * refer to local variables, so each Watch is declared after what it uses and is destroyed first.
 */
#include "bench/play.hpp"

#include "app/main.hpp"
#include "bench/tour.hpp"
#include "shell/screen_template.hpp"
#include "state/shared_interface.hpp"

#include <unistd.h>

#include <ctime>
#include <iostream>
#include <thread>

namespace zorvane {

namespace {

constexpr auto TICK = std::chrono::nanoseconds(std::chrono::seconds(1)) / TICKS_PER_SECOND;
constexpr int WATCHED_TICKS = 5 * TICKS_PER_SECOND;
constexpr int UNDRAWN_TICKS = 60 * TICKS_PER_SECOND;
constexpr int TOURS = 10;
constexpr int TICKS_A_PICTURE_WHEN_HURRIED = 30;

// Calls a function after each of a driver's ticks, for as long as it lives.
class Watch {
public:
    // Takes the driver's one callback slot. The destructor clears the slot and does not restore an
    // earlier callback, so two watches on a driver must not overlap.
    Watch(Driver& driver, std::function<void()> afterEachTick) : driver(driver) {
        driver.afterEachTick = std::move(afterEachTick);
    }
    Watch(const Watch&) = delete;
    ~Watch() { driver.afterEachTick = nullptr; }

private:
    Driver& driver;
};

// Shows a driver's ticks in real time, as the game's own loop does: when it falls behind, it drops pictures.
class Projector {
public:
    struct Turn {
        Milliseconds tick{}; // with its input and saving, and composing the picture
        std::optional<Window::Effort> picture{};
        bool isDropped = false;
    };

    Projector(Driver& driver, Window& window) : driver(driver), window(window) {}

    // Leaves what was done since the last tick out of the next one, and out of its time to be shown.
    void restartTick() {
        // The deadline moves by as much as the start does. After 40 ms of setting up, both are 40
        // ms later, and the next tick is neither slow nor dropped for it.
        const auto now = steady_clock::now();
        nextTick += now - turnStart;
        turnStart = now;
    }

    // Deadlines lie exactly one TICK apart, so lateness carries over until shorter ticks make it
    // up. With ticks of 10 ms and a deadline at 110 ms, a turn that started at 115 ms is dropped:
    // it neither shows nor sleeps, and the next deadline is 120 ms.
    Turn finishTick() {
        Turn turn;
        nextTick += TICK;
        turn.isDropped = turnStart >= nextTick;
        // Composed even when the picture is dropped, so that the times of all ticks cover the same
        // work.
        const Scene& scene = driver.picture();
        turn.tick = steady_clock::now() - turnStart;
        if (!turn.isDropped) {
            turn.picture = window.show(scene);
            std::this_thread::sleep_until(nextTick);
            window.takeInput();
        }
        // Taken after the showing and the sleep, which therefore do not count towards the next
        // tick.
        turnStart = steady_clock::now();
        return turn;
    }

private:
    Driver& driver;
    Window& window;
    steady_clock::time_point turnStart = steady_clock::now();
    steady_clock::time_point nextTick = turnStart;
};

struct Worst {
    double figure = 0;
    std::string place;

    void consider(double candidate, const std::string& where) {
        // A tie keeps the earlier place. The place stays empty if no figure is above 0.
        if (candidate > figure) {
            *this = {candidate, where};
        }
    }
};

} // namespace

void measureSmoothness(Report& report, Driver& driver, Window& window, bool listsSlowTicks) {
    report.heading("Pictures a second, in play");
    Tour tour(driver);
    Projector projector(driver, window);
    // Held weakly, as the screen may be gone by the time it is compared with the next one.
    WeakRef<ScreenTemplate> screen = driver.application().getSelectedScreen();
    Worst tick;
    Worst change;
    std::vector<double> ticksMs;
    int pictures = 0;
    bool isLoading = true;
    const Watch watch(driver, [&] {
        const Projector::Turn turn = projector.finishTick();
        // A dropped or undrawn picture adds no rasterising time.
        const Milliseconds rasterising = turn.picture.value_or(Window::Effort{}).rasterising;
        const double ms = (turn.tick + rasterising).count();
        ScreenTemplate* current = driver.application().getSelectedScreen();
        // True for the one tick that ends with another screen selected than the tick before. That
        // tick is judged against the looser target and kept out of the percentile.
        const bool isChange = screen.get() != current;
        screen = current;
        pictures += tour.isInPlay && !turn.isDropped;
        if (isLoading) {
            return;
        }
        (isChange ? change : tick).consider(ms, tour.place);
        if (!isChange) {
            ticksMs.push_back(ms);
        }
        if (listsSlowTicks && ms > (isChange ? 50 : 8)) {
            std::cerr << tour.place << (isChange ? ", change of screen: " : ": ") << turn.tick.count()
                      << " + " << rasterising.count() << " ms rasterising\n";
        }
    });

    // Leaves the dressing of the cast before each game out of the timing.
    tour.afterSettingUp = [&] { projector.restartTick(); };
    driver.grantAll();
    projector.restartTick();
    isLoading = false;
    tour.place = "Title";
    driver.wait(WATCHED_TICKS);
    tour.visitScreens();
    for (const Tour::Game& game : Tour::games()) {
        pictures = 0;
        tour.play(game, WATCHED_TICKS);
        // Comes to the pictures divided by the five seconds watched: 290 pictures give 58, a miss,
        // while 298 give 59.6, which rounds to 60 and holds. Result screens between two goes at a
        // game add neither ticks nor pictures.
        report.atLeast(game.name, std::round(1.0 * pictures * TICKS_PER_SECOND / WATCHED_TICKS), 60);
    }
    tour.returnToTitle();

    report.heading("Ticks with their saving and rasterising");
    report.note("Ticks of the tour, thousands", static_cast<double>(ticksMs.size()) / 1000);
    report.note("99th percentile, ms", percentile(ticksMs, 99));
    report.atMost("Slowest, ms (" + tick.place + ')', tick.figure, 16);
    report.atMost("Slowest change of screen, ms (" + change.place + ')', change.figure, 100);
}

void measureStillScreen(Report& report, Driver& driver, Window& window) {
    report.heading("A screen on which nothing moves");
    driver.launchMinigame(MINIGAME_GLIDROW);
    driver.run("tap pauseBtn \n wait 300");
    Projector projector(driver, window);
    int pictures = 0;
    const Watch watch(driver, [&] { pictures += projector.finishTick().picture.has_value(); });
    driver.wait(TICKS_PER_SECOND);

    // The first second only lets the pause settle, so its pictures are thrown away.
    pictures = 0;
    // Counts the processor time of the whole process, in which sleeping threads cost nothing.
    // Being busy for 0.2 s of the 5 s makes 4 per cent.
    const std::clock_t before = std::clock();
    driver.wait(WATCHED_TICKS);
    const double busySeconds = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
    report.note("Pictures drawn of a paused game", pictures);
    report.atMost("Per cent of one core, all threads", 100 * busySeconds * TICKS_PER_SECOND / WATCHED_TICKS,
                  5);
}

void measureTicks(Report& report, Driver& driver) {
    report.heading("A tick without drawing, ms");
    driver.grantAll();
    Tour tour(driver);
    for (const Tour::Game& game : Tour::games()) {
        std::vector<double> ticksMs;
        auto tickStart = steady_clock::now();
        // Times from the end of one callback to the start of the next, so a sample holds the
        // player's moves as well as the tick, but not the storing of the sample.
        const Watch watch(driver, [&] {
            if (tour.isInPlay) {
                ticksMs.push_back(Milliseconds(steady_clock::now() - tickStart).count());
            }
            tickStart = steady_clock::now();
        });
        tour.play(game, UNDRAWN_TICKS);
        report.atMost(game.name + ", median", percentile(ticksMs, 50), 0.2);
        report.atMost(game.name + ", 99th percentile", percentile(ticksMs, 99), 1);
    }
    tour.returnToTitle();
}

void measureLeftovers(Report& report, Driver& driver, Window& window) {
    report.heading("Ten tours of every screen and game");
    driver.grantAll();
    // Or the top bar's counters would gain digits on the way.
    driver.grantStars(std::ssize(SharedInterface::awards));
    driver.grantCoins(100'000);
    Tour tour(driver);
    const Watch watch(driver, [&] {
        // A picture now and then is enough for what drawing leaves behind to be counted too,
        // without the cost of drawing each tick.
        if (Clock::ticks() % TICKS_A_PICTURE_WHEN_HURRIED == 0) {
            window.show(driver.picture());
        }
    });
    std::vector<double> objects;
    std::vector<double> mebibytes;
    for (int count = 0; count < TOURS; ++count) {
        tour.visitScreens();
        for (const Tour::Game& game : Tour::games()) {
            tour.play(game, TICKS_PER_SECOND);
        }
        tour.returnToTitle();
        tour.rest();
        // Counted while resting on the same screen after each tour, so that the counts can be
        // compared.
        objects.push_back(DisplayObject::liveCount());
        mebibytes.push_back(memoryOf(getpid(), "VmRSS"));
        tour.returnToTitle();
    }
    // The first tour is the one that reads the art and fills the caches.
    report.note("Display objects after the second", objects[1]);
    report.atMost("Display objects gained by the tenth", objects.back() - objects[1], 0);
    report.note("Memory after the second, MiB", mebibytes[1]);
    // Growth from 200 to 208 MiB is 4 per cent, which holds.
    report.atMost("Memory gained by the tenth, per cent", 100 * (mebibytes.back() / mebibytes[1] - 1), 5);
}

} // namespace zorvane
