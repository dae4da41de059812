// What the player plays with stays in sight. Each game is played by its scripted player at its keenest on
// every proportion that the game accepts, from the squattest to the tallest, with seeds of their own on each,
// and after every tick of play the member of the player, its face and its "YOU" tag, and the coins, cards,
// balls, pets, tiles and pipes that it goes for are looked at where they are drawn. The score board (with a
// minigame's boost), the pause button, the time bar and the on-screen controls cover them: these are found on
// every tick, so that they count wherever they lie. The controls, the score board and the time bar let what
// lies behind them show through while the player's things are there, and a cover drawn at less than half its
// opacity no longer counts as one: what lies behind it then shows more than the cover does. Where a cover
// draws a thing again over its face, that much of the thing is in sight.
//
// A member, or its face, is hidden on a tick when less than half of the box around what it draws lies on the
// screen and outside the covers; it is judged on every tick on which it draws at all. The things that it goes
// for come and go over the screen's edges in play, so they are judged only while some of them is on the
// screen, by how much of that part the covers leave in sight. The volleyball is lobbed above the screen by
// rule, with an arrow that marks it, so it is judged on every tick and has an allowance of its own. Coin
// rain's coins fall in through the score board, and free fall's count only until they rise past the member.
// Both Glidrows' ceilings lie above the top of the screen by rule: what the member draws there is not hidden.
//
// Every case prints a row of its figures: `zorvane-tests --gtest_filter='InSight.*' | grep '^in sight'` gives
// the table. ZORVANE_SHOTS=FOLDER saves a picture of the tick on which each kind of thing lies deepest behind
// the covers, whether or not a control lets it through there.
#include "actors/coin.hpp"
#include "challenges/battle_card.hpp"
#include "challenges/challenge_test.hpp"
#include "challenges/control_button.hpp"
#include "minigames/boost.hpp"
#include "minigames/players.hpp"
#include "runtime/stage.hpp"
#include "state/ids.hpp"
#include "state/shop_manager.hpp"
#include "support/screenful.hpp"
#include "toolkit/joystiq.hpp"

#include <regex>

namespace zorvane {
namespace {

constexpr double HALF = 0.5;
constexpr double ALLOWED = 0.05;        // of the ticks of play, for the member
constexpr double ALLOWED_TARGET = 0.02; // of the ticks on which each thing that it goes for shows
constexpr int MINIGAME_TICKS = 1500;    // of play, over as many games as that takes
constexpr int LONGEST_MATCH_TICKS = 10 * 60 * TICKS_PER_SECOND;
constexpr double DRAWN_ALPHA = 0.1;    // what is drawn fainter than this is not there to see
constexpr double COVERING_ALPHA = 0.5; // nor does it hide anything fainter than this

// Each proportion gets seeds of its own, so that the games meet more matches than sizes.
constexpr Screenful SCREENS[] = {
    {768, 1014, 1},                  // 1.32, the squattest that the game accepts
    {768, 1024, 3},  {768, 1024, 8}, // 3:4
    {1200, 1920, 4},                 // 16:10, long but not really long
    {1080, 1920, 2},                 // 9:16
    {768, 1374, 6},                  // 1.79, the tallest
};

// What covers the game, by its path in the game's container.
constexpr std::array COVERS{"challengeHud.scoreHud", "challengeHud.pauseBtn",  "challengeHud.timeBar",
                            "gameHud.score",         "gameHud.boostIndicator", "gameHud.mcBoost",
                            "gameHud.pauseBtn"};

// The box around what an object draws on the screen at least as opaque as that, in design points; empty when
// it draws nothing.
Rect drawnBox(const DisplayObject& object, double leastAlpha = DRAWN_ALPHA) {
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
        if (quad.alpha >= leastAlpha) {
            const Rect area = quad.transform.apply(quad.bounds);
            box = box.united(quad.clip ? area.intersection(*quad.clip) : area);
        }
    }
    return box;
}

// The share of a box that the player sees, measured on a grid of points: on the screen, and outside the
// covers or within what is drawn again over them.
double shareInSight(const Rect& box, const Rect& screen, const std::vector<Rect>& covers,
                    const std::vector<Rect>& drawnOver = {}) {
    constexpr int STEPS = 16;
    int seen = 0;
    for (int row = 0; row < STEPS; ++row) {
        for (int column = 0; column < STEPS; ++column) {
            const Point point{box.x + box.width * (column + 0.5) / STEPS,
                              box.y + box.height * (row + 0.5) / STEPS};
            const auto isAt = [&](const Rect& area) { return area.contains(point); };
            seen += screen.contains(point) &&
                    (std::ranges::none_of(covers, isAt) || std::ranges::any_of(drawnOver, isAt));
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
    bool isGoneAbove = false;                // once wholly above the member, out of its reach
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
// Their ceilings lie above the screen by rule: high kicks and balls among coins send them out of sight.
const Target FLIGHTS_BALL{"balls", [](DisplayObject& game) { return numbered(game, "ball"); }, true, 0.10};
const Target FLIGHTS_COINS{"coins", everyVisible<Coin>, false, 0.12};
// The race's coins fly in from 120 points below its top limit, above the screen, by rule, and so the highest
// pass behind the score board and the time bar.
const Target RACE_COINS{"coins", everyVisible<Coin>, false, 0.05};
// The falling member's coins rise past it and leave the screen under the score board and the pause button.
const Target PASSING_COINS{.what = "coins", .find = everyVisible<Coin>, .isGoneAbove = true};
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
    bool fliesOverTheTop = false; // the member's ceiling lies above the screen, where it may fly out of sight

    friend void PrintTo(const Case& each, std::ostream* out) { *out << each.name; }
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all{
        {"Glidrow", MINIGAME_GLIDROW, 0, {COINS}, TURBO_MODE_BOOST, true},
        {"Swing", MINIGAME_SWING},
        {"FreeFall", MINIGAME_FREEFALL, 0, {PASSING_COINS}},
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
        {"GlidrowRace", 0, CHALLENGE_RACE, {RACE_COINS}, NO_BOOST, true},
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
    double deepest = HALF; // the least share in sight with every control counted, for the pictures

    double share() const { return judged ? 1.0 * hidden / judged : 0; }
};

class InSight : public ChallengeTest, public testing::WithParamInterface<std::tuple<Case, Screenful>> {
protected:
    // Looks at everything once, after a tick of play.
    void look(DisplayObject& game, const std::vector<const Character*>& members) {
        const Rect screen = stage().view();
        DisplayObject& host = *game.parent();
        std::vector<const DisplayObject*> coverings;
        for (const char* path : COVERS) {
            if (const DisplayObject* cover = host.find<DisplayObject>(path)) {
                coverings.push_back(cover);
            }
        }
        const std::size_t controlsFrom = coverings.size();
        // What the controls draw again over themselves, when it is drawn over everything else.
        glimpses.clear();
        if (const auto* layer = host.find<DisplayObject>("glimpses");
            layer && host.children().back().get() == layer) {
            layer->draw(glimpses, layer->stageTransform());
        }
        std::ranges::copy(everyVisible<ControlButton>(host), std::back_inserter(coverings));
        std::ranges::copy(everyVisible<Joystiq>(host), std::back_inserter(coverings));
        std::vector<Rect> covers;
        for (const DisplayObject* cover : coverings) {
            if (const Rect box = drawnBox(*cover, COVERING_ALPHA); !box.isEmpty()) {
                covers.push_back(box);
            }
        }
        // Where the controls would hide things if they let nothing through.
        const bool isTakingShots = std::getenv("ZORVANE_SHOTS") != nullptr;
        std::vector<Rect> controlsAtFull;
        for (std::size_t index = controlsFrom; isTakingShots && index < coverings.size(); ++index) {
            controlsAtFull.push_back(coverings[index]->stageBounds());
        }
        const auto judge = [&](Tally& tally, const Rect& box, const std::vector<Rect>& over, double needed,
                               const Rect& view, const std::vector<Rect>& drawnOver = {}) {
            count(tally, shareInSight(box, view, over, drawnOver) < needed);
            if (isTakingShots) {
                std::vector<Rect> all = over;
                std::ranges::copy(controlsAtFull, std::back_inserter(all));
                if (const double atFull = shareInSight(box, view, all); atFull < tally.deepest) {
                    tally.deepest = atFull;
                    this->game->saveShot(
                        shotFolder() / (std::string(param.name) + '-' + size() + '-' + tally.what + ".png"));
                }
            }
        };
        if (placedFor.get() != &game) {
            placedFor = &game;
            placed.clear();
            for (const Target& target : targets) {
                placed.push_back(target.isPlacedByTheArt ? target.find(game)
                                                         : std::vector<const DisplayObject*>{});
            }
        }
        double memberTop = INFINITY;
        for (const Character* member : members) {
            if (const Rect box = drawnBox(*member); !box.isEmpty()) {
                memberTop = std::min(memberTop, box.y);
            }
        }
        // What flies above the top of the screen by the game's rules is not hidden there.
        const Rect sky = param.fliesOverTheTop
                             ? Rect{screen.x, screen.y - screen.height, screen.width, 2 * screen.height}
                             : screen;
        // The member and its wrap-around copy show as one.
        const auto judgeMembers = [&](Tally& tally, const auto& part) {
            Rect best;
            std::vector<Rect> bestDrawnOver;
            double bestShare = -1;
            for (const Character* member : members) {
                if (const Rect box = drawnBox(part(*member)); !box.isEmpty()) {
                    std::vector<Rect> drawnOver = drawnAgain(part(*member));
                    if (const double share = shareInSight(box, sky, covers, drawnOver); share > bestShare) {
                        best = box;
                        bestDrawnOver = std::move(drawnOver);
                        bestShare = share;
                    }
                }
            }
            if (bestShare >= 0) {
                judge(tally, best, covers, HALF, sky, bestDrawnOver);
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
                if (target.isGoneAbove && box.bottom() <= memberTop) {
                    continue;
                }
                const std::vector<Rect> drawnOver = drawnAgain(*thing);
                if (target.isAlwaysJudged && !box.isEmpty()) {
                    judge(tallies[index + 2], box, over, target.needed, screen, drawnOver);
                } else if (const Rect onScreen = box.intersection(screen); !onScreen.isEmpty()) {
                    judge(tallies[index + 2], onScreen, over, target.needed, screen, drawnOver);
                }
            }
        }
    }

    // Where the glimpses of a thing are drawn: the same art placed alike, cut to a control's face.
    std::vector<Rect> drawnAgain(const DisplayObject& thing) const {
        std::vector<Rect> areas;
        if (glimpses.empty()) {
            return areas;
        }
        std::vector<Quad> own;
        thing.draw(own, thing.stageTransform());
        for (const Quad& glimpse : glimpses) {
            const auto isSame = [&](const Quad& quad) {
                return quad.artwork == glimpse.artwork && quad.bounds == glimpse.bounds &&
                       quad.transform == glimpse.transform;
            };
            if (glimpse.alpha >= DRAWN_ALPHA && std::ranges::any_of(own, isSame)) {
                const Rect area = glimpse.transform.apply(glimpse.bounds);
                areas.push_back(glimpse.clip ? area.intersection(*glimpse.clip) : area);
            }
        }
        return areas;
    }

    static void count(Tally& tally, bool isHidden) {
        ++tally.judged;
        tally.hidden += isHidden;
    }

    static std::filesystem::path shotFolder() { return std::getenv("ZORVANE_SHOTS"); }

    std::string size() const {
        return std::to_string(screen.width) + 'x' + std::to_string(screen.height) + "-seed" +
               std::to_string(screen.seed);
    }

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
    const Screenful screen = std::get<Screenful>(GetParam());
    std::vector<Target> targets = param.targets;
    std::vector<Tally> tallies;
    std::vector<Quad> glimpses; // of this tick
    WeakRef<DisplayObject> placedFor;
    std::vector<std::vector<const DisplayObject*>> placed; // by target
};

TEST_P(InSight, KeepsTheMemberAndWhatItGoesForInSight) {
    boot({.seed = screen.seed, .game = {.screenWidth = screen.width, .screenHeight = screen.height}})
        .grantAll();
    if (param.challenge) {
        targets.push_back(TAG);
    }
    tallies.push_back({"member"});
    tallies.push_back({"face"});
    for (const Target& target : targets) {
        tallies.push_back({target.what, target.allowed});
    }
    param.minigame ? playMinigame() : playChallenge();

    std::printf("in sight: %-13s %-16s", param.name, size().c_str());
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

INSTANTIATE_TEST_SUITE_P(, InSight, testing::Combine(testing::ValuesIn(cases()), testing::ValuesIn(SCREENS)),
                         [](const auto& row) {
                             return std::get<Case>(row.param).name +
                                    std::get<Screenful>(row.param).caseName();
                         });

} // namespace
} // namespace zorvane
