// The game is killed at random moments. The next start has all that the player had been shown.
#include "drive/monkey.hpp"
#include "endurance/trials.hpp"
#include "platform/settings.hpp"
#include "shop/shop_category_screen.hpp"
#include "state/shared_interface.hpp"
#include "support/drafts.hpp"

#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>

namespace zorvane {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using Seconds = std::chrono::duration<double>;

// The shell's way to report a death by signal: 128 + 9 = 137.
constexpr int KILLED = 128 + SIGKILL;

Seconds timeOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start;
}

// The balance, with all that was paid put back and all that was earned taken out. A purchase leaves it as it
// was; half a purchase does not.
double ledger() {
    // With 3000 coins in hand and 5000 ever earned, the sum starts at -2000. Buying for 500 gives
    // 2500 - 5000 + 500, again -2000. Coins taken without the product, or the product without the
    // payment, would shift it.
    double sum = ShopManager::getInstance().credits - SharedInterface::totalCoins;
    for (const Category& category : ShopManager::getInstance().categories) {
        for (const Product& product : category.productVector) {
            sum += product.hasAcquired ? std::max(product.price, 0) : 0;
        }
    }
    return sum;
}

// An activity sets a timer on its own process and notes in files what the player has been shown.
// killDuring runs it apart, expects it to be killed, and has startAndCheck compare the next start
// with the notes.
class KillEndurance : public Trials {
public:
    void dieWithin(Seconds longest) {
        // Rounded up, because a delay cut down to zero would disarm the timer instead of firing
        // it.
        const std::int64_t delay = std::chrono::ceil<std::chrono::nanoseconds>(longest * fraction()).count();
        const itimerspec when{.it_interval = {},
                              .it_value = {delay / std::nano::den, delay % std::nano::den}};
        sigevent notice{};
        // The kernel sends SIGKILL, which cannot be caught, so the game gets no chance to save or
        // tidy up, whatever it is doing.
        notice.sigev_notify = SIGEV_SIGNAL;
        notice.sigev_signo = SIGKILL;
        timer_t timer{};
        ASSERT_TRUE(timer_create(CLOCK_MONOTONIC, &notice, &timer) == 0 &&
                    timer_settime(timer, 0, &when, nullptr) == 0);
    }

    // After an event, when the next picture would show what came of it.
    void witness(std::optional<double> steadyLedger = std::nullopt) {
        Json shown{{"progress", currentProgress()}};
        if (steadyLedger) {
            shown["ledger"] = *steadyLedger;
        }
        if (shown != lastShown) {
            // The two files are written one after the other, so a kill can spoil one at most. If
            // it empties "shown", the file before still has the last note, and while that one is
            // rewritten "shown" is already complete.
            std::ofstream(folder / "shown") << shown; // emptied, at worst
            std::ofstream(folder / "shown before") << shown;
            lastShown = shown;
        }
    }

    Json lastWitnessed() const {
        for (const char* file : {"shown", "shown before"}) {
            if (Json shown = Json::parse(Files::read(folder / file).value_or(""), nullptr, false);
                shown.is_object()) {
                return shown;
            }
        }
        // Reached when the kill came before the first note was written.
        return Json::object();
    }

    void start() {
        // Set before the game exists, so that the kill can fall anywhere in its start.
        dieWithin(startTime);
        game.emplace(options);
        witness();
    }

    void shop() {
        boot(options).grantCoins(100'000);
        game->perform([&] {
            // The round rises between the two shopping trips of a trial, so the second opens
            // another category.
            app().targetSubCategory = std::array{TSHIRTS, SHOES, HATS}[round % 3];
            app().navigateTo(Main::SHOP_CATEGORY_SCREEN);
        });
        game->wait(90);
        game->closeAdverts();
        // Taken after the coins were granted. From here on, purchases must leave it unchanged.
        const double before = ledger();
        witness(before);
        std::vector<Point> buttons;
        for (const ShopItem* row : all<ShopItem>()) {
            const Point middle = row->btn.stageBounds().center();
            // Takes a button only if a tap at its middle would reach its row, and the product is
            // not yet owned.
            if (row->contains(stage().targetAt(middle)) &&
                !the<ShopDynTab>().products()[row->itemID].hasAcquired) {
                buttons.push_back(middle);
            }
        }
        const auto buyNext = [&] {
            const double coins = game->number("credits");
            game->tap(buttons.back());
            buttons.pop_back();
            witness(before);
            ASSERT_LT(game->number("credits"), coins);
        };
        // One purchase is for timing, and at least one more must be left to be killed in.
        ASSERT_GE(buttons.size(), 2U);
        const Seconds purchaseTime = timeOf(buyNext);
        // The timed purchase is off the list by now. With six left at 0.2 s each, the kill comes
        // within 0.6 s, about the first half of them.
        dieWithin(purchaseTime * buttons.size() / 2);
        while (!buttons.empty()) {
            buyNext();
        }
    }

    void play() {
        boot(options);
        witness();
        dieWithin(300ms);
        // The loop has no end of its own: the timer stops it. The witness runs after each act and
        // the wait that follows it.
        for (Monkey monkey(*game, chance);; witness()) {
            monkey.act();
            game->wait();
        }
    }

    void killDuring(const std::string& occasion, void (KillEndurance::*activity)()) {
        SCOPED_TRACE(occasion);
        options.seed = chance();
        const int status = runApart([&] {
            (this->*activity)();
            // Holds the process until the signal if the activity was done first. After a failed
            // check it ends instead, so the status is not KILLED and the parent reports it.
            while (!HasFailure()) {
                pause();
            }
        });
        ASSERT_EQ(status, KILLED);
        chance.seed(options.seed);
        tally.add("kills during " + occasion);
        // A draft left behind shows that the kill fell within a save. It is counted, not required,
        // since the moment is random.
        if (exists(folder / (SAVE_FILE + std::string(".tmp"))) ||
            exists(folder / (MIRROR_FILE + std::string(".tmp")))) {
            tally.add("kills during " + occasion + ", with a save half written");
        }
        ASSERT_EQ(runApart([&] { startAndCheck(); }), 0);
    }

    void startAndCheck() {
        boot(options);
        const Json shown = lastWitnessed();
        // With no note to go by, the 2000 coins of a new game are the least that must be there.
        expectNothingLost(shown.value("progress", Progress{{"lifetime coins", 2000}}));
        // Shopping alone notes a ledger. After the other activities the value is compared with
        // itself and passes.
        EXPECT_EQ(ledger(), shown.value("ledger", ledger()));
        // A kill must not leave a save that the next start takes for damaged.
        EXPECT_FALSE(exists(folder / (SAVE_FILE + std::string(".damaged-1"))));
        EXPECT_EQ(draftsIn(folder), std::vector<std::filesystem::path>{});
        EXPECT_NE(Settings::current().backendUrl, "") << "the built-in backend does not start";
        game->goHome();
        game.reset();
    }

    Seconds startTime{};
    int round = 0;
    Json lastShown;
};

TEST_F(KillEndurance, TheNextStartHasAllThatWasShownAndNoHalfPurchase) {
    runTrials(4, 100, [&](int) {
        // Times a whole start in a process and folder of its own. _Exit leaves out the driver's
        // destructor, so that closing the game does not lengthen the span in which the kills fall.
        const auto rehearse = [] {
            const TemporaryFolder scratch;
            runApart([&] {
                const Driver rehearsal({.game = {.dataDirectory = scratch.path()}});
                std::_Exit(0);
            });
        };
        startTime = timeOf(rehearse);
        // The activities share one data folder, so each goes on from what the kill before it left
        // behind.
        killDuring("a first start", &KillEndurance::start);
        killDuring("purchases", &KillEndurance::shop);
        ++round;
        killDuring("purchases", &KillEndurance::shop);
        killDuring("play", &KillEndurance::play);
        options.date.day += 1; // which brings a gift, and so a save
        killDuring("a later start", &KillEndurance::start);
    });
}

} // namespace
} // namespace zorvane
