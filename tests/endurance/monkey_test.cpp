// Long random play: no crash, no leak, nothing left unsaved, and always a way back to the title screen.
#include "challenges/tournament.hpp"
#include "drive/monkey.hpp"
#include "endurance/trials.hpp"
#include "shell/modal_window.hpp"
#include "shell/screen_template.hpp"
#include "state/shared_interface.hpp"

#include <cxxabi.h>

#include <set>

namespace zorvane {
namespace {

constexpr int LOOK_TICKS = 10;
constexpr int AUDIT_TICKS = 50;
constexpr int PICTURE_TICKS = 2500;
constexpr int WINS_FOR_A_TOURNAMENT = 5;

// Cuts the demangled name of the dynamic type after its last colon, so zorvane::ModalWindow
// becomes ModalWindow. The type must therefore live in a namespace.
std::string classOf(const DisplayObject& object) {
    // The demangler's buffer comes from malloc, hence free.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, nullptr), std::free);
    return std::strrchr(name.get(), ':') + 1;
}

class MonkeyEndurance : public Trials {
protected:
    void play(int ticks) {
        Monkey monkey(*game, chance);
        for (int tick = 1; tick <= ticks && !HasFailure(); ++tick) {
            monkey.act();
            game->wait();
            if (tick % LOOK_TICKS == 0) {
                noteWhereabouts(monkey);
            }
            if (tick % AUDIT_TICKS == 0) {
                expectNothingUnsaved();
            }
            if (tick % PICTURE_TICKS == 0) {
                Scene scene;
                stage().compose(scene);
            }
        }
        monkey.letGo();
        tally.add("ticks", ticks);
    }

    // Counts arrivals, not time spent: a place is tallied if the look before did not have it.
    // Looks that find {A}, {A, B}, {A} and {B} add one to A and two to B.
    void noteWhereabouts(const Monkey& monkey) {
        std::set<std::string> places{"screen " + classOf(*app().getSelectedScreen())};
        if (isGameContainer(screenId())) {
            // targetMinigame counts from 1 within the category that the screen belongs to.
            const int games = screenId() == Main::GAME_CONTAINER ? GAMEMODES : CHALLENGES;
            places.insert(
                "game " +
                Main::shopManager->categories[games].productVector.at(app().targetMinigame - 1).label);
        }
        if (Tournament::instance) {
            places.insert("tournament " + std::string(Tournament::data[Tournament::instance->index].name));
        }
        for (const Ref<DisplayObject>& child : app().children()) {
            if (dynamic_cast<const ModalWindow*>(child.get())) {
                places.insert("window " + classOf(*child));
            }
        }
        for (const Ref<DisplayObject>& window : stage().overlay().children()) {
            places.insert("window " + classOf(*window));
        }
        if (monkey.isAway()) {
            places.insert("away");
        }
        for (const std::string& place : places) {
            if (!lastPlaces.contains(place)) {
                tally.add(place);
            }
        }
        lastPlaces = places;
    }

    // Finds a value that was changed without a word to the store.
    void expectNothingUnsaved() {
        // Read before marking, because marking makes the game write out what it holds. A
        // difference between the two readings is then a change that had not been reported.
        const auto saved = Files::read(folder / SAVE_FILE);
        game->perform(Memory::markChanged);
        if (const auto due = Files::read(folder / SAVE_FILE); saved != due) {
            // Finds the first differing byte; the message starts at the line that holds it. On the
            // first line rfind finds nothing, and npos + 1 wraps round to 0.
            const auto differing = std::ranges::mismatch(*due, *saved).in1 - due->begin();
            ADD_FAILURE() << "unsaved: " << due->substr(due->rfind('\n', differing) + 1, 60);
        }
    }

    void unlockEverything() {
        run("grant all \n grant coins 100000 \n grant stars 20");
        game->perform([] {
            std::ranges::fill(SharedInterface::challengeData, WINS_FOR_A_TOURNAMENT);
            SharedInterface::setHasHairSpray();
        });
    }

    // The monkey seldom gets to the far end of a list by itself, so it is set down in each place in turn.
    void enterGame(int turn) {
        // Minigames come first, then challenges, both numbered from 1: a turn equal to
        // TOTAL_MINIGAMES launches challenge 1.
        const int index = turn % (TOTAL_MINIGAMES + TOTAL_CHALLENGES);
        index < TOTAL_MINIGAMES ? game->launchMinigame(index + 1)
                                : game->launchChallenge(index - TOTAL_MINIGAMES + 1);
    }

    void enterTournament(int turn) {
        game->perform([&] {
            Tournament::init(turn % TOTAL_TOURNAMENTS);
            app().navigateTo(Main::STANDINGS_SCREEN);
        });
    }

    void enterShop(int turn) {
        game->perform([&] {
            app().targetSubCategory = turn % TOTAL_CATEGORIES;
            app().navigateTo(Main::SHOP_CATEGORY_SCREEN);
        });
    }

    // Compares after the way home, so that the trip back counts as well as the play.
    void outing(int ticks) {
        const Progress before = currentProgress();
        play(ticks);
        game->goHome();
        tally.add("ways home");
        expectNothingLost(before);
    }

    std::set<std::string> lastPlaces;
};

TEST_F(MonkeyEndurance, NeverCrashesLeaksOrStrandsTheGame) {
    enum Plan { NEWCOMER, RESTLESS_NEWCOMER, UNLOCKED, TOURNAMENT, GAMES, PLANS };
    constexpr int OUTINGS = 10;
    const int ticks = isFullSize() ? 50'000 : 2000;
    runTrials(PLANS, 100, [&](int number) {
        // By default trials count from 1, so a short run of five makes plans 1, 2, 3, 4 and 0, one
        // of each. Trial 7 is plan 2 on turn 1.
        const int plan = number % PLANS;
        const int turn = number / PLANS;
        boot(options);
        // Relies on the order of Plan, where both newcomers stand before UNLOCKED.
        if (plan >= UNLOCKED) {
            unlockEverything();
        }
        // The ticks are shared among the outings: at full size GAMES makes ten of 5000, TOURNAMENT
        // one of 50,000.
        const int outings = plan == NEWCOMER || plan == TOURNAMENT ? 1 : isFullSize() ? OUTINGS : 2;
        for (int made = 0; made < outings && !HasFailure(); ++made) {
            if (plan == UNLOCKED) {
                // Turns follow on without a gap: with two outings, turn 0 takes 0 and 1, and turn
                // 1 takes 2 and 3.
                enterShop(turn * outings + made);
            } else if (plan == TOURNAMENT) {
                enterTournament(turn);
            } else if (plan == GAMES) {
                enterGame(turn * outings + made);
            }
            outing(ticks / outings);
        }
        expectASoundSave();
        tally.add("videos watched to their end", SharedInterface::videosWatched);
        // Counted here because runTrials removes the folder once the trial returns.
        tally.add("songs downloaded", static_cast<int>(Files::list(folder / "songs").size()));
    });
}

} // namespace
} // namespace zorvane
