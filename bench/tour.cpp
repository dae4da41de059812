/*
 * Drives the game as a player would, screen by screen and game by game, while a caller's callback
 * measures the ticks that pass. It talks to that callback through `place` and `isInPlay`, which
 * are set before the ticks they describe. Each visit checks that its screen really opens, so a
 * tour that goes astray throws and does not measure the wrong screen. Play ends in mid-game, so
 * returnToTitle has to follow before other screens are visited.
 */
#include "bench/tour.hpp"

#include "app/main.hpp"
#include "challenges/challenge_sketch.hpp"
#include "challenges/challenge_table.hpp"
#include "challenges/tournament.hpp"
#include "drive/sightings.hpp"
#include "minigames/players.hpp"
#include "shell/game_selector_screen.hpp"
#include "shell/modal_window.hpp"
#include "state/shop_manager.hpp"

namespace zorvane {

namespace {

constexpr int STAY_TICKS = 75;
constexpr int TICKS_BETWEEN_MOVES = 12;
constexpr int WINNING_MARGIN = 100;
constexpr Key KEYS[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Dash, Key::Jump};

} // namespace

// Minigames come first, then challenges, whose ids count from 1. An id means something only
// together with isChallenge.
std::vector<Tour::Game> Tour::games() {
    std::vector<Game> all;
    for (const MinigamePlayer& player : minigamePlayers()) {
        all.push_back({player.name, false, player.minigame});
    }
    for (int id = 1; id <= TOTAL_CHALLENGES; ++id) {
        all.push_back({ChallengeTable::getLabel(id), true, id});
    }
    return all;
}

// ---- Screens

void Tour::visitScreens() {
    visitWindows();
    visit("Game menu", Main::GAME_MENU);
    for (const auto tab : {GameSelectorScreen::MINIGAMES_TAB, GameSelectorScreen::CHALLENGES_TAB}) {
        GameSelectorScreen::targetScreen = tab;
        visit("Game selector", Main::GAME_SELECTORSCREEN);
    }
    scroll();
    visit("Shop", Main::SHOP_SELECTOR_SCREEN);
    scroll();
    for (int category = 0; category < TOTAL_CATEGORIES; ++category) {
        driver.application().targetSubCategory = category;
        visit("Shop category " + std::to_string(category), Main::SHOP_CATEGORY_SCREEN);
        scroll();
    }
    visit("Stars", Main::STAR_SCREEN);
    scroll();
    visit("Bonus", Main::BONUS_SCREEN);
    driver.tap("roullete");
    driver.until([] { return findVisible("backBtn") != nullptr; });
    visit("Settings", Main::SETTINGS_SCREEN);
    visitTournament();
    returnToTitle();
}

// The place is named before navigating, so that the tick which changes the screen is booked to the
// new one. The screen has 75 ticks to open, and is then watched for 75 more.
void Tour::visit(const std::string& name, ScreenId screen) {
    place = name;
    driver.perform([&] { driver.application().navigateTo(screen); });
    if (!driver.until([&] { return driver.application().getSelectedScreenID() == screen; }, STAY_TICKS)) {
        throw CheckFailed(name + " does not open");
    }
    driver.wait(STAY_TICKS);
}

// Drags a finger upwards, one move a tick: ten moves, from y = 900 down to 360.
void Tour::scroll() {
    driver.press(1, {384, 950});
    for (double y = 900; y > 300; y -= 60) {
        driver.wait();
        driver.move(1, {384, y});
    }
    driver.release(1);
    driver.wait(STAY_TICKS / 2);
}

void Tour::visitWindows() {
    Main& main = driver.application();
    const std::pair<const char*, std::function<void()>> windows[] = {
        {"Star pop-up", [&] { main.showStarPopUp(); }},
        {"Share window", [&] { main.addShareWindow(); }},
        {"Hair window", [&] { main.addHairWindow(); }},
        {"Chests window", [&] { main.addSurpriseWindow(); }},
        {"Trophy window", [&] { driver.tap("trophyBtn"); }},
    };
    for (const auto& [name, open] : windows) {
        place = name;
        driver.perform(open);
        driver.wait(STAY_TICKS);
        // Removes the windows directly, so that each one opens without the last still on top of
        // the screen.
        driver.perform([&] {
            for (ModalWindow* window : visibleOfType<ModalWindow>(main)) {
                window->removeFromParent();
            }
        });
    }
}

void Tour::visitTournament() {
    visit("Tournaments", Main::TOURNAMENT_SCREEN);
    Tournament::init(0);
    visit("Standings", Main::STANDINGS_SCREEN);
    // Closes the rounds without playing them, which fills in the scores that the podium needs.
    while (!Tournament::instance->isOver()) {
        Tournament::instance->initRound();
        Tournament::instance->finishRound();
    }
    // Lifts the player's last score by 100, and then has the order worked out again with it. There
    // is a last score only once a round has been finished.
    Tournament::instance->standings[Tournament::playerMember()].scores.back() += WINNING_MARGIN;
    Tournament::instance->getOrder();
    visit("Podium", Main::PODIUM_SCREEN);
    driver.wait(4 * STAY_TICKS);
    visit("Game menu", Main::GAME_MENU); // which ends the tournament
}

void Tour::returnToTitle() {
    // A game has to be quit first, as play() leaves it running.
    if (isGameContainer(driver.application().getSelectedScreenID())) {
        driver.perform([&] { driver.application().handleQuit(); });
        driver.wait(STAY_TICKS);
    }
    visit("Title", Main::TITLE_SCREEN);
}

void Tour::rest() {
    visit("Settings", Main::SETTINGS_SCREEN);
    driver.wait(10 * STAY_TICKS);
}

// ---- Games

void Tour::play(const Game& game, int ticks) {
    dressFor(game);
    // Only ticks in play are counted. If 300 are asked for and the match ends after 200, the
    // result shows for 225 uncounted ticks and a new match is played for the last 100.
    while (ticks > 0) {
        place = game.name;
        ticks -= game.isChallenge ? playChallenge(game.id, ticks) : playMinigame(game.id, ticks);
        if (ticks > 0) {
            place = "Result of " + game.name;
            driver.wait(3 * STAY_TICKS);
        }
    }
}

// Each game has its own world and cast, so that their art is as new to it as to a first game.
void Tour::dressFor(const Game& game) {
    // Challenges are numbered on from the minigames, so that the two kinds do not share numbers.
    // The number wraps round in each category: 7 picks index 2 of five products.
    const int number = game.id + (game.isChallenge ? TOTAL_MINIGAMES : 0);
    driver.perform([&] {
        for (const int category : {CHARACTERS, WORLDS, TSHIRTS, HATS, OBSTACLES, BIRDS, ENEMIES}) {
            const std::vector<Product>& products = Main::shopManager->categories[category].productVector;
            Main::shopManager->selectProduct(products[number % products.size()].label);
        }
    });
    // Called once the products are chosen, so that a measure can restart its clock before the game
    // is launched.
    afterSettingUp();
}

int Tour::playMinigame(int id, int ticks) {
    // The id has to be one that games() gave, as the result of the search is used unchecked.
    const MinigamePlayer& player = *std::ranges::find(minigamePlayers(), id, &MinigamePlayer::minigame);
    driver.launchMinigame(id);
    const WeakRef<MinigameSketch> game = visibleOfType<MinigameSketch>(stage()).at(0);
    // Where the first tap is a matter of timing, it is left to the player's own play function.
    if (!player.timesFirstTap) {
        driver.tap(OPEN_SKY);
    }
    // The game may go away when it ends. It is checked before each move, so the move can use it.
    return playWhile([&] { return game && game->isOnStage(); }, [&] { player.play(driver, *game); }, ticks);
}

// Holds keys and taps the field at random, which keeps every kind of match going.
int Tour::playChallenge(int id, int ticks) {
    driver.launchChallenge(id);
    // Waits until the button has fully faded in. It may not exist at first, hence the test before
    // its alpha is read.
    driver.until([] { return findVisible("btnStart") && findVisible("btnStart")->alpha == 1; });
    driver.tap("btnStart");
    const WeakRef<ChallengeSketch> match = visibleOfType<ChallengeSketch>(stage()).at(0);
    const auto act = [&] {
        if (Clock::ticks() % TICKS_BETWEEN_MOVES == 0) {
            driver.setKey(KEYS[whim() % std::size(KEYS)], whim() % 3 != 0);
            // Lands at x from 40 to 727 and y from 250 to 999.
            driver.tap(Point{40.0 + whim() % 688, 250.0 + whim() % 750});
        }
    };
    return playWhile([&] { return match && !match->isOver(); }, act, ticks);
}

int Tour::playWhile(const std::function<bool()>& goesOn, const std::function<void()>& act, int ticks) {
    int played = 0;
    // The flag is up only inside this loop, so launching, results and menus never count as play.
    // The loop ends at whichever comes first, the last tick or the end of the game.
    for (isInPlay = true; played < ticks && goesOn(); ++played) {
        act();
        driver.wait();
    }
    isInPlay = false;
    // Lets go of everything, or a key still held would carry over into the next screen or game.
    for (const Key key : KEYS) {
        driver.setKey(key, false);
    }
    driver.release(1);
    return played;
}

} // namespace zorvane
