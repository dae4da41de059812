// What the player plays with stays in sight. Each game is played once on the squattest screen and once on the
// tallest by its scripted player at its keenest, and after every tick of play the member of the player, its
// face and its "YOU" tag, and the coins, cards, balls, pets, tiles and pipes that it goes for are looked at
// where they are drawn. The score board (with a minigame's boost), the pause button and the time bar cover
// them: these are found by name on every tick, so that they count wherever they lie.
//
// A member, or its face, is hidden on a tick when less than half of the box around what it draws lies on the
// screen and outside the covers; it is judged on every tick on which it draws at all. The things that it goes
// for come and go over the screen's edges in play, so they are judged only while some of them is on the
// screen, by how much of that part the covers leave in sight. The volleyball is lobbed above the screen by
// rule, with an arrow that marks it, so it is judged on every tick and has an allowance of its own.
//
// Every case prints a row of its figures: `zorvane-tests --gtest_filter='InSight.*' | grep '^in sight'` gives
// the table. ZORVANE_SHOTS=FOLDER saves a picture of the first tick on which each kind of thing is hidden.
#include "actors/coin.hpp"
#include "challenges/battle_card.hpp"
#include "challenges/challenge_test.hpp"
#include "minigames/boost.hpp"
#include "minigames/players.hpp"
#include "runtime/stage.hpp"
#include "state/ids.hpp"
#include "state/shop_manager.hpp"

#include <regex>

namespace zorvane {
namespace {

constexpr double HALF = 0.5;
constexpr double ALLOWED = 0.05;        // of the ticks of play, for the member
constexpr double ALLOWED_TARGET = 0.02; // of the ticks on which each thing that it goes for shows
constexpr int MINIGAME_TICKS = 1500;    // of play, over as many games as that takes
constexpr int LONGEST_MATCH_TICKS = 10 * 60 * TICKS_PER_SECOND;

// What covers the game, by its path in the game's container.
constexpr std::array COVERS{"challengeHud.scoreHud", "challengeHud.pauseBtn",  "challengeHud.timeBar",
                            "gameHud.score",         "gameHud.boostIndicator", "gameHud.mcBoost",
                            "gameHud.pauseBtn"};

// The box around what an object draws on the screen, in design points; empty when it draws nothing.
Rect drawnBox(const DisplayObject& object) {
    if (!object.isOnStage()) {
        return {};
    }
    double opacity = 1;
    std::optional<Rect> clip;
    for (const DisplayObject* each = &object; each; each = each->parent()) {
        if (!each->visible || each->alpha <= 0) {
            return {};
        }
        opacity *= std::min(each->alpha, 1.0);
        if (each->mask && each != &object) {
            const Rect masked = each->stageTransform().apply(*each->mask);
            clip = clip ? clip->intersection(masked) : masked;
        }
    }
    std::vector<Quad> quads;
    object.draw(quads, object.stageTransform(), opacity, clip);
    Rect box;
    for (const Quad& quad : quads) {
        if (quad.alpha >= 0.1) {
            const Rect area = quad.transform.apply(quad.bounds);
            box = box.united(quad.clip ? area.intersection(*quad.clip) : area);
        }
    }
    return box;
}

// The share of a box that the player sees, measured on a grid of points.
double shareInSight(const Rect& box, const Rect& screen, const std::vector<Rect>& covers) {
    constexpr int STEPS = 16;
    int seen = 0;
    for (int row = 0; row < STEPS; ++row) {
        for (int column = 0; column < STEPS; ++column) {
            const Point point{box.x + box.width * (column + 0.5) / STEPS,
                              box.y + box.height * (row + 0.5) / STEPS};
            seen += screen.contains(point) &&
                    std::ranges::none_of(covers, [&](const Rect& cover) { return cover.contains(point); });
        }
    }
    return 1.0 * seen / (STEPS * STEPS);
}

// The descendants named `prefix` and a number, shown or not.
std::vector<const DisplayObject*> numbered(const DisplayObject& game, std::string_view prefix) {
    std::vector<const DisplayObject*> found;
    const auto search = [&](const auto& self, const DisplayObject& object) -> void {
        const std::string_view name = object.name;
        if (name.starts_with(prefix) &&
            std::ranges::all_of(name.substr(prefix.size()), [](char c) { return c >= '0' && c <= '9'; })) {
            found.push_back(&object);
        }
        for (const Ref<DisplayObject>& child : object.children()) {
            self(self, *child);
        }
    };
    search(search, game);
    return found;
}

template <class T>
std::vector<const DisplayObject*> everyVisible(DisplayObject& game) {
    const std::vector<T*> found = visibleOfType<T>(game);
    return {found.begin(), found.end()};
}

// Something that the player goes for.
struct Target {
    std::string what;
    std::function<std::vector<const DisplayObject*>(DisplayObject& game)> find;
    bool isPlacedByTheArt = false; // and so found once a game
    double allowed = ALLOWED_TARGET;
    double needed = HALF; // the share of it that must be seen
    bool isAlwaysJudged = false;
    std::vector<std::string> alsoCovering{}; // by the game's own art
};

Target byName(const std::string& what, const std::string& prefix) {
    return {what, [=](DisplayObject& game) { return numbered(game, prefix); }, true};
}

// The members' pipes in the jump stand behind its timing bar as well.
Target pipes() {
    Target pipes = byName("pipes", "pipe");
    pipes.alsoCovering = {"bar"};
    return pipes;
}

const Target COINS{"coins", everyVisible<Coin>};
// Rain falls in from above the screen, through the score board and the time bar.
const Target RAIN{"coins", everyVisible<Coin>, false, 0.30};
// The volleyball is lobbed above the screen, where an arrow marks it, and under the score board on its way.
const Target LOB{"ball", [](DisplayObject& game) { return numbered(game, "ball"); }, true, 0.60, HALF, true};
// A high kick or a burst monster sends them up under the time bar now and then, on the squat screen.
const Target FLIGHTS_BALL{"balls", [](DisplayObject& game) { return numbered(game, "ball"); }, true, 0.05};
const Target FLIGHTS_COINS{"coins", everyVisible<Coin>, false, 0.05};
// The "YOU" over the member of the player.
const Target TAG{"tag",
                 [](DisplayObject& game) {
                     std::vector<const DisplayObject*> tags = numbered(game, "playerTag");
                     std::ranges::copy(numbered(game, "youLabel"), std::back_inserter(tags));
                     return tags;
                 },
                 true};
// The computer's hand is read by the backs of its cards, so most of each must show.
const Target CARDS{"cards", everyVisible<BattleCard>, false, ALLOWED_TARGET, 0.75};

struct Case {
    const char* name;
    int minigame = 0;
    int challenge = 0;
    std::vector<Target> targets{COINS};
    Boost boost = NO_BOOST;

    friend void PrintTo(const Case& each, std::ostream* out) { *out << each.name; }
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all{
        {"Glidrow", MINIGAME_GLIDROW, 0, {COINS}, TURBO_MODE_BOOST},
        {"Swing", MINIGAME_SWING},
        {"FreeFall", MINIGAME_FREEFALL},
        {"Avoider", MINIGAME_AVOIDER},
        {"DashUp", MINIGAME_DASH},
        {"Collect", MINIGAME_COLLECT},
        {"Maze", MINIGAME_MAZE},
        {"MonsterTap", MINIGAME_TAP},
        {"FunBattle", 0, CHALLENGE_MONSTERBUSTER, {FLIGHTS_COINS}},
        {"Pairs", 0, CHALLENGE_PAIRS, {byName("cards", "c")}},
        {"Volleyball", 0, CHALLENGE_VOLLEYBALL, {LOB}},
        {"CatchEm", 0, CHALLENGE_CATCHPETS, {byName("pets", "pet")}},
        {"TicTacToe", 0, CHALLENGE_TICTACTOE, {byName("tiles", "t")}},
        {"SkyBattle", 0, CHALLENGE_SKYBATTLE},
        {"Football", 0, CHALLENGE_FOOTBALL, {FLIGHTS_BALL}},
        {"GlidrowRace", 0, CHALLENGE_RACE},
        {"Jump", 0, CHALLENGE_JUMP, {COINS, pipes()}},
        {"Derpball", 0, CHALLENGE_DERPBALL, {byName("balls", "ball")}},
        {"CoinRain", 0, CHALLENGE_COIN_RAIN, {RAIN}},
        {"FillTheLyrics", 0, CHALLENGE_FILL_THE_LYRICS},
        {"CardBattle", 0, CHALLENGE_CARD_BATTLE, {CARDS}},
        {"GuessTheSong", 0, CHALLENGE_GUESS_THE_SONG},
        {"SkyPolo", 0, CHALLENGE_SKY_POLO, {byName("balls", "ball")}},
        {"BumperCars", 0, CHALLENGE_BUMPERS_CARS},
    };
    return all;
}

// Ticks judged and ticks hidden, of one kind of thing.
struct Tally {
    std::string what;
    double allowed = ALLOWED;
    int judged = 0;
    int hidden = 0;

    double share() const { return judged ? 1.0 * hidden / judged : 0; }
};

class InSight : public ChallengeTest, public testing::WithParamInterface<std::tuple<Case, bool>> {
protected:
    // Looks at everything once, after a tick of play.
    void look(DisplayObject& game, const std::vector<const Character*>& members) {
        const Rect screen = stage().view();
        std::vector<Rect> covers;
        for (const char* path : COVERS) {
            if (const DisplayObject* cover = game.parent()->find<DisplayObject>(path)) {
                if (const Rect box = drawnBox(*cover); !box.isEmpty()) {
                    covers.push_back(box);
                }
            }
        }
        if (placedFor.get() != &game) {
            placedFor = &game;
            placed.clear();
            for (const Target& target : targets) {
                placed.push_back(target.isPlacedByTheArt ? target.find(game)
                                                         : std::vector<const DisplayObject*>{});
            }
        }
        // The member and its wrap-around copy show as one.
        const auto judgeMembers = [&](Tally& tally, const auto& part) {
            double best = -1;
            for (const Character* member : members) {
                if (const Rect box = drawnBox(part(*member)); !box.isEmpty()) {
                    best = std::max(best, shareInSight(box, screen, covers));
                }
            }
            if (best >= 0) {
                count(tally, best < HALF);
            }
        };
        judgeMembers(tallies[0], [](const Character& member) -> const DisplayObject& { return member; });
        judgeMembers(tallies[1], [](const Character& member) -> const DisplayObject& { return member.face; });

        for (std::size_t index = 0; index < targets.size(); ++index) {
            const Target& target = targets[index];
            std::vector<Rect> over = covers;
            for (const std::string& name : target.alsoCovering) {
                if (const DisplayObject* cover = game.find<DisplayObject>(name)) {
                    over.push_back(drawnBox(*cover));
                }
            }
            for (const DisplayObject* thing : target.isPlacedByTheArt ? placed[index] : target.find(game)) {
                const Rect box = drawnBox(*thing);
                if (target.isAlwaysJudged && !box.isEmpty()) {
                    count(tallies[index + 2], shareInSight(box, screen, over) < target.needed);
                } else if (const Rect onScreen = box.intersection(screen); !onScreen.isEmpty()) {
                    count(tallies[index + 2], shareInSight(onScreen, screen, over) < target.needed);
                }
            }
        }
    }

    void count(Tally& tally, bool isHidden) {
        ++tally.judged;
        if (isHidden && tally.hidden++ == 0) {
            if (const char* folder = std::getenv("ZORVANE_SHOTS")) {
                game->saveShot(std::filesystem::path(folder) /
                               (std::string(param.name) + '-' + size() + '-' + tally.what + ".png"));
            }
        }
    }

    std::string size() const { return isTall ? "1080x1920" : "768x1024"; }

    void playMinigame() {
        const MinigamePlayer& player =
            *std::ranges::find(minigamePlayers(), param.minigame, &MinigamePlayer::minigame);
        const auto act = player.keen ? player.keen : player.play;
        for (int played = 0; played < MINIGAME_TICKS;) {
            game->perform([&] {
                Main::shopManager->selectProduct(
                    Main::shopManager->categories[BOOSTS].productVector[param.boost].label);
            });
            game->launchMinigame(param.minigame);
            if (!player.timesFirstTap) {
                game->tap(OPEN_SKY);
            }
            run("key down dash \n key up dash");
            for (; played < MINIGAME_TICKS && screenId() == ScreenId::GAME_CONTAINER; ++played) {
                const WeakRef<MinigameSketch> sketch = &the<MinigameSketch>();
                act(*game, *sketch);
                game->wait();
                if (!sketch) {
                    break;
                }
                std::vector<const Character*> members{&sketch->character};
                if (const auto* copy = sketch->find<Character>("secondMainCharacter")) {
                    members.push_back(copy);
                }
                look(*sketch, members);
            }
            releaseKeys();
            game->wait(120);
            game->closeAdverts();
        }
    }

    void playChallenge() {
        ChallengeSketch& challenge = begin(param.challenge);
        const std::unique_ptr<ScriptedPlayer> player = contestants.at(param.challenge).join(*game, challenge);
        for (int played = 0; !challenge.isOver(); ++played) {
            ASSERT_LT(played, LONGEST_MATCH_TICKS) << "the match has not ended";
            player->playKeenly();
            game->wait();
            look(challenge, {&challenge.player()});
        }
        releaseKeys();
    }

    const Case& param = std::get<Case>(GetParam());
    const bool isTall = std::get<bool>(GetParam());
    std::vector<Target> targets = param.targets;
    std::vector<Tally> tallies;
    WeakRef<DisplayObject> placedFor;
    std::vector<std::vector<const DisplayObject*>> placed; // by target
};

TEST_P(InSight, KeepsTheMemberAndWhatItGoesForInSight) {
    boot({.game = {.screenWidth = isTall ? 1080 : 768, .screenHeight = isTall ? 1920 : 1024}}).grantAll();
    if (param.challenge) {
        targets.push_back(TAG);
    }
    tallies.push_back({"member"});
    tallies.push_back({"face"});
    for (const Target& target : targets) {
        tallies.push_back({target.what, target.allowed});
    }
    param.minigame ? playMinigame() : playChallenge();

    std::printf("in sight: %-13s %-9s", param.name, size().c_str());
    for (const Tally& tally : tallies) {
        if (tally.judged > 0) {
            std::printf("  %-6s %5.1f%% of %5d", tally.what.c_str(), 100 * tally.share(), tally.judged);
        }
    }
    std::printf("\n");
    EXPECT_GT(tallies[0].judged, 0) << "the member was never drawn";
    for (const Tally& tally : tallies) {
        EXPECT_LE(tally.share(), tally.allowed)
            << tally.what << ": hidden on " << 100 * tally.share() << "% of the ticks";
    }
}

INSTANTIATE_TEST_SUITE_P(, InSight, testing::Combine(testing::ValuesIn(cases()), testing::Bool()),
                         [](const auto& row) {
                             return std::string(std::get<Case>(row.param).name) +
                                    (std::get<bool>(row.param) ? "Tall" : "Squat");
                         });

} // namespace
} // namespace zorvane
