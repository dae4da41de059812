// The on-screen controls, the score board and the time bar let the player see through them only while
// something of the player's lies behind them, and never flicker. Every challenge with on-screen controls, and
// the race, whose racers fly up behind the score board, is played to its end by its scripted player at its
// keenest on the squattest screen, 3:4, 16:10, 9:16 and the tallest, with seeds of their own, and so is the
// minigame whose member flies up to the score board, for as many games as fill half a minute; after every
// tick each cover is looked at as it is drawn:
//
// - its look: see-through while it is drawn below its full opacity, the challenge's own dimming of a control
//   (such as that of a jump button in the air) aside;
// - what lies behind its face: the member of the player, its face or its tag, wherever their drawn boxes
//   overlap the cover's drawn box at all. The balls and coins that cross a control are drawn over it, and
//   leave its look alone.
//
// Checked: a cover is never see-through once nothing has been behind it for longer than a fade plays out; it
// changes its look at most 12 times a minute; no look but the first and the last lasts less than half a
// second; and at 3:4 no control of a walking game is see-through for more than 5% of the match.
//
// Each case prints a row: `zorvane-tests --gtest_filter='CalmCovers.*' | grep '^calm'` gives the table.
#include "challenges/challenge_test.hpp"
#include "challenges/control_button.hpp"
#include "minigames/game_container.hpp"
#include "minigames/players.hpp"
#include "runtime/stage.hpp"
#include "state/ids.hpp"
#include "support/screenful.hpp"
#include "toolkit/joystiq.hpp"
#include "toolkit/see_through.hpp"

namespace zorvane {
namespace {

constexpr int LONGEST_MATCH_TICKS = 10 * 60 * TICKS_PER_SECOND;
constexpr int MINIGAME_TICKS = 30 * TICKS_PER_SECOND;
constexpr double DRAWN_ALPHA = 0.1; // what is drawn fainter than this is not there to see
constexpr int CHANGES_A_MINUTE = 12;
constexpr int SHORTEST_LOOK = TICKS_PER_SECOND / 2;
constexpr double WALKERS_SEE_THROUGH = 0.05; // of a match, for each control at 3:4
// From the moment that nothing is behind a cover until its look is back: its wait, or what is left of its
// shortest look, then its fade.
constexpr int LINGER =
    std::max(SeeThrough::CLEAR_TICKS, SeeThrough::SHORTEST_LOOK_TICKS) + SeeThrough::RETURN_TICKS;

constexpr Screenful SCREENS[] = {
    {768, 1014, 5},                   // 1.32, the squattest that the game accepts
    {768, 1024, 3},  {768, 1024, 11}, // 3:4
    {1200, 1920, 7},                  // 16:10
    {1080, 1920, 2}, {1080, 1920, 9}, // 9:16
    {768, 1374, 6},                   // 1.79, the tallest
};

struct Case {
    const char* name;
    int challenge;
    bool isWalking = false;
    int minigame = 0;

    friend void PrintTo(const Case& each, std::ostream* out) { *out << each.name; }
};

constexpr Case CASES[] = {
    {"Football", CHALLENGE_FOOTBALL, true},
    {"FunBattle", CHALLENGE_MONSTERBUSTER, true},
    {"Volleyball", CHALLENGE_VOLLEYBALL, true},
    {"BumperCars", CHALLENGE_BUMPERS_CARS, true},
    {"SkyBattle", CHALLENGE_SKYBATTLE},
    {"SkyPolo", CHALLENGE_SKY_POLO},
    {"GlidrowRace", CHALLENGE_RACE},
    {"Glidrow", 0, false, MINIGAME_GLIDROW},
};

// The opacity that an object is drawn at, and the part of it that its ancestors give it.
double opacityFromAbove(const DisplayObject& object) {
    double opacity = 1;
    for (const DisplayObject* each = object.parent(); each; each = each->parent()) {
        opacity *= each->visible ? std::clamp(each->alpha, 0.0, 1.0) : 0;
    }
    return opacity;
}

// The box around what an object draws on the screen, on the stage; empty when it draws nothing.
Rect drawnBox(const DisplayObject& object) {
    if (!object.isOnStage() || !object.visible) {
        return {};
    }
    std::vector<Quad> quads;
    object.draw(quads, object.stageTransform(), opacityFromAbove(object) * object.alpha);
    Rect box;
    for (const Quad& quad : quads) {
        if (quad.alpha >= DRAWN_ALPHA) {
            box = box.united(quad.transform.apply(quad.bounds));
        }
    }
    return box;
}

// The most changes within any minute.
int busiestMinute(const std::vector<int>& changes) {
    int most = 0;
    for (auto first = changes.begin(); first != changes.end(); ++first) {
        const auto end = std::ranges::lower_bound(first, changes.end(), *first + 60 * TICKS_PER_SECOND);
        most = std::max(most, static_cast<int>(end - first));
    }
    return most;
}

// One cover, over a match.
struct Watch {
    const DisplayObject* cover;
    std::string name;
    bool isControl;
    bool isSeeThrough = false;
    int lookStart = 0;
    std::vector<int> changes{}; // the ticks of its changes of look
    int shortestLook = INT_MAX; // of those that began and ended with a change
    int seeThroughTicks = 0;
    int lastBehind = INT_MIN / 2; // the last tick on which something was behind it
    int idleTicks = 0;            // see-through longer than it lingers once nothing is behind it
    int earlierChanges = 0;       // in the minigame's games before this one
    int busiestEarlier = 0;       // changes in their busiest minute
};

class CalmCovers : public ChallengeTest, public testing::WithParamInterface<std::tuple<Case, Screenful>> {
protected:
    // A minigame's score board, for the game that has just begun.
    void watchScoreBoard() {
        std::vector<Watch> kept = std::exchange(watches, {});
        for (const char* name : {"score", "boostIndicator", "mcBoost"}) {
            const DisplayObject& cover = GameContainer::hud().child<DisplayObject>(name);
            const auto old = std::ranges::find(kept, name, &Watch::name);
            watches.push_back(old == kept.end() ? Watch{&cover, name, false} : *old);
            watches.back().cover = &cover;
            watches.back().isSeeThrough = false; // a new game begins with its full look
            watches.back().lookStart = INT_MIN / 2;
            // Each game begins afresh, after a game-over screen.
            Watch& watch = watches.back();
            watch.busiestEarlier = std::max(watch.busiestEarlier, busiestMinute(watch.changes));
            watch.earlierChanges += static_cast<int>(std::exchange(watch.changes, {}).size());
        }
    }

    void watchCovers() {
        ChallengeContainer& host = container();
        for (const char* path : {"challengeHud.scoreHud", "challengeHud.timeBar"}) {
            if (const auto* cover = host.find<DisplayObject>(path); cover && cover->visible) {
                watches.push_back({cover, std::string(path).substr(path[0] == 'c' ? 13 : 0), false});
            }
        }
        for (const ControlButton* button : visibleOfType<ControlButton>(host)) {
            watches.push_back({button, button->name, true});
        }
        for (const Joystiq* stick : visibleOfType<Joystiq>(host)) {
            watches.push_back({stick, stick->name, true});
        }
    }

    void look(ChallengeSketch& challenge, int tick) {
        std::vector<Rect> mine{drawnBox(challenge.player()), drawnBox(challenge.player().face)};
        if (const auto* tag = challenge.find<DisplayObject>("playerTag")) {
            mine.push_back(drawnBox(*tag));
        }
        look(mine, tick);
    }

    void look(const MinigameSketch& minigame, int tick) {
        std::vector<Rect> mine;
        const std::array<const Character*, 2> members{&minigame.character,
                                                      minigame.find<Character>("secondMainCharacter")};
        for (const Character* member : members) {
            if (member) {
                mine.insert(mine.end(), {drawnBox(*member), drawnBox(member->face)});
            }
        }
        look(mine, tick);
    }

    void look(const std::vector<Rect>& mine, int tick) {
        int belowHalf = 0;
        int controlCount = 0;
        for (Watch& watch : watches) {
            const Rect face = drawnBox(*watch.cover);
            const auto isBehind = [&](const Rect& box) { return !box.isEmpty() && face.intersects(box); };
            if (std::ranges::any_of(mine, isBehind)) {
                watch.lastBehind = tick;
            }
            const double given = opacityFromAbove(*watch.cover);
            // A board's alpha is all the look's; a control's own is the challenge's.
            const bool isSeeThrough = given * (watch.isControl ? 1 : watch.cover->alpha) < 1 - 1e-6;
            if (isSeeThrough != watch.isSeeThrough) {
                if (!watch.changes.empty()) {
                    watch.shortestLook = std::min(watch.shortestLook, tick - watch.lookStart);
                }
                watch.isSeeThrough = isSeeThrough;
                watch.lookStart = tick;
                watch.changes.push_back(tick);
            }
            watch.seeThroughTicks += isSeeThrough;
            watch.idleTicks += isSeeThrough && tick - watch.lastBehind > LINGER;
            if (watch.isControl) {
                ++controlCount;
                belowHalf += given * watch.cover->alpha < 0.5;
            }
        }
        allBelowHalf += controlCount > 1 && belowHalf == controlCount;
    }

    // Answers the ticks played.
    int playChallenge() {
        ChallengeSketch& challenge = begin(param.challenge);
        const std::unique_ptr<ScriptedPlayer> player = contestants.at(param.challenge).join(*game, challenge);
        watchCovers();
        int ticks = 0;
        for (; !challenge.isOver(); ++ticks) {
            EXPECT_LT(ticks, LONGEST_MATCH_TICKS) << "the match has not ended";
            if (ticks >= LONGEST_MATCH_TICKS) {
                break;
            }
            player->playKeenly();
            game->wait();
            if (!challenge.isOver()) {
                look(challenge, ticks);
            }
        }
        releaseKeys();
        return ticks;
    }

    // Game after game; the ticks of each count from where the last one ended.
    int playMinigame() {
        const MinigamePlayer& player =
            *std::ranges::find(minigamePlayers(), param.minigame, &MinigamePlayer::minigame);
        const auto act = player.keen ? player.keen : player.play;
        int ticks = 0;
        while (ticks < MINIGAME_TICKS) {
            game->launchMinigame(param.minigame);
            if (!player.timesFirstTap) {
                game->tap(OPEN_SKY);
            }
            watchScoreBoard();
            for (; ticks < MINIGAME_TICKS && screenId() == ScreenId::GAME_CONTAINER; ++ticks) {
                const WeakRef<MinigameSketch> sketch = &the<MinigameSketch>();
                act(*game, *sketch);
                game->wait();
                if (!sketch || sketch->isOver()) {
                    break;
                }
                look(*sketch, ticks);
            }
            releaseKeys();
            game->wait(120);
            game->closeAdverts();
        }
        return ticks;
    }

    const Case& param = std::get<Case>(GetParam());
    const Screenful screen = std::get<Screenful>(GetParam());
    std::vector<Watch> watches;
    int allBelowHalf = 0; // ticks on which every control was drawn below half its opacity
};

TEST_P(CalmCovers, ShowThePlayerWithoutFlickering) {
    boot({.seed = screen.seed, .game = {.screenWidth = screen.width, .screenHeight = screen.height}})
        .grantAll();
    const int ticks = param.minigame ? playMinigame() : playChallenge();
    const double minutes = ticks / (60.0 * TICKS_PER_SECOND);
    const bool isSquare = screen.width * 4 == screen.height * 3;
    std::printf("calm: %-10s %4dx%-4d seed %-2d %5.1f s  all controls below half %5.1f%%\n", param.name,
                screen.width, screen.height, static_cast<int>(screen.seed), ticks / 60.0,
                100.0 * allBelowHalf / ticks);
    for (const Watch& watch : watches) {
        const double share = 1.0 * watch.seeThroughTicks / ticks;
        const int busiest = std::max(watch.busiestEarlier, busiestMinute(watch.changes));
        std::printf(
            "calm:   %-9s see-through %5.1f%%  %5.1f changes a minute, %3d in the busiest  shortest look "
            "%4s s  see-through with nothing behind %4.1f s\n",
            watch.name.c_str(), 100 * share, (watch.earlierChanges + std::ssize(watch.changes)) / minutes,
            busiest,
            watch.shortestLook == INT_MAX ? "-"
                                          : std::to_string(watch.shortestLook / 60.0).substr(0, 4).c_str(),
            watch.idleTicks / 60.0);
        EXPECT_EQ(watch.idleTicks, 0) << watch.name << " was see-through with nothing behind it";
        EXPECT_LE(busiest, CHANGES_A_MINUTE) << watch.name << " flickers";
        EXPECT_GE(watch.shortestLook, SHORTEST_LOOK) << watch.name << " flickers";
        if (param.isWalking && watch.isControl && isSquare) {
            EXPECT_LE(share, WALKERS_SEE_THROUGH) << watch.name << " is see-through too often";
        }
    }
    EXPECT_FALSE(watches.empty());
}

// The flapping member may rise behind the score board, which then lets it show, and comes back once it has
// left.
using CalmScoreBoard = GameTest;

TEST_F(CalmScoreBoard, ShowsAMinigameMemberBehindIt) {
    boot({.game = {.screenWidth = 768, .screenHeight = 1024}});
    game->launchMinigame(MINIGAME_GLIDROW);
    game->tap(OPEN_SKY);
    MinigameSketch& glidrow = the<MinigameSketch>();
    const DisplayObject& score = GameContainer::hud().child<DisplayObject>("score");
    const auto holdAt = [&](Point place, int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            glidrow.character.setPosition(place);
            game->wait();
            ASSERT_FALSE(glidrow.isOver());
        }
    };
    const Point behind = glidrow.globalToLocal(score.stageBounds().center());
    holdAt(behind, SeeThrough::SHORTEST_LOOK_TICKS);
    EXPECT_LT(opacityFromAbove(score) * score.alpha, 0.5);

    holdAt({behind.x, 600}, SeeThrough::CLEAR_TICKS);
    EXPECT_LT(opacityFromAbove(score) * score.alpha, 1);
    holdAt({behind.x, 600}, SeeThrough::RETURN_TICKS + 1);
    EXPECT_EQ(opacityFromAbove(score) * score.alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(, CalmCovers, testing::Combine(testing::ValuesIn(CASES), testing::ValuesIn(SCREENS)),
                         [](const auto& row) {
                             return std::get<Case>(row.param).name +
                                    std::get<Screenful>(row.param).caseName();
                         });

} // namespace
} // namespace zorvane
