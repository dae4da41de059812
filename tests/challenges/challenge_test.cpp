/*
 * Drives challenges from the intro to the pay-out through taps, keys and losses of focus, and
 * checks what must hold for every one of them. The helpers of ChallengeTest move between screens
 * and throw when one does not come; EveryChallenge plays through playFor(), which the whole-match
 * and interruption tests build on. The match in play is looked up anew after an intro, because a
 * restart or a retry replaces it. SteeredChallenge takes its parameters from the table that the
 * instantiations of EveryChallenge fill, so those have to be expanded first.
 */
#include "challenges/challenge_test.hpp"

#include "actors/coin.hpp"
#include "challenges/physics_challenge.hpp"
#include "shell/game_selector_screen.hpp"
#include "shell/top_bar.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/dyn_transition.hpp"

#include <ranges>
#include <stdexcept>

namespace zorvane {

namespace {

constexpr int LONGEST_MATCH_TICKS = 10 * 60 * TICKS_PER_SECOND;
constexpr int LONGEST_CHANGE_TICKS = 400;
// Far above anything a game throws, and far below what a body reaches once it feeds on its own bounces.
constexpr double TOP_SPEED = 10000; // points a second

// Throws instead of using ASSERT_TRUE, which works only in a void function and would let the
// calling test run on: begin(), say, has to return a reference or not at all.
void require(bool holds, const char* failure) {
    if (!holds) {
        throw CheckFailed(failure);
    }
}

// Where everything within an object is, and on which frame.
std::vector<double> stateOf(DisplayObject& root) {
    // Five numbers a clip, in the order of the walk. A clip that appears or vanishes changes the
    // length, so comparing two snapshots with == notices that as well as a movement.
    std::vector<double> state;
    for (const Clip* clip : visibleOfType<Clip>(root)) {
        state.insert(state.end(), {clip->x, clip->y, clip->alpha, clip->scaleX, 1.0 * clip->currentFrame()});
    }
    return state;
}

int totalReward() {
    int total = 0;
    for (const ResultLine& line : ChallengeContainer::challengeGoalsData) {
        total += line.reward;
    }
    return total;
}

bool hasFadedIn(std::string_view path) {
    const DisplayObject* object = findVisible(path);
    // A button still fading in is visible with an alpha below 1; waiting for exactly 1 keeps a tap
    // from coming too early.
    return object && object->alpha == 1;
}

// Whether the player's member has buttons or a joystick on the screen.
bool hasSteering() {
    return findVisible("rightBtn") || findVisible("joystiq");
}

} // namespace

// ---- Getting about

double ChallengeTest::hudFoot() const {
    double foot = -INFINITY;
    for (const Ref<DisplayObject>& part : container().challengeHud.children()) {
        if (part->visible) {
            foot = std::max(foot, part->stageBounds().bottom());
        }
    }
    return foot;
}

ChallengeSketch& ChallengeTest::begin(int challengeId) {
    game->launchChallenge(challengeId);
    passIntro();
    return the<ChallengeSketch>();
}

void ChallengeTest::passIntro() {
    const auto isReady = [] { return !DynTransition::isPerforming() && hasFadedIn("btnStart"); };
    require(game->until(isReady, LONGEST_CHANGE_TICKS), "the intro does not end");
    game->tap("btnStart");
}

void ChallengeTest::awaitResult() {
    require(game->until([] { return hasFadedIn("sharingToast"); }, LONGEST_CHANGE_TICKS), "no result comes");
    game->wait(120);
    game->closeAdverts();
    if (findVisible("btnNo")) {
        run("tap btnNo \n wait 60"); // an offer of a video
    }
}

void ChallengeTest::releaseKeys() {
    for (const Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Dash, Key::Jump}) {
        game->setKey(key, false);
    }
}

void ChallengeTest::setScores(std::initializer_list<int> scores) {
    int side = PLAYER_SIDE;
    for (const int score : scores) {
        // The container takes an increment, so the difference is passed: from 2 to 5 it is 3, and
        // from 5 to 2 it is -3.
        container().incrementAndReportNewScoreWithID(score - container().getScoreWithID(side), side);
        ++side;
    }
}

void ChallengeTest::clearCoins() {
    Space& space = the<PhysicsChallenge>().space;
    for (const Ref<Body>& body : std::vector(space.bodies())) {
        if (dynamic_cast<const Coin*>(body->graphic.get())) {
            space.remove(*body);
        }
    }
}

bool ChallengeTest::hasAward(int id) {
    return std::ranges::find(SharedInterface::awards, id, &Award::id)->unlocked;
}

// Runs a tick as style, wait, check, so the checks see the field after the scripted input has
// taken effect. The count returned falls short of ticks when the match ends or a check fails;
// stopping at a failure keeps it from being reported again for thousands of ticks.
int EveryChallenge::playFor(int ticks, Style style) {
    // A new ScriptedPlayer is made when the running match is another one than last time, so
    // stretches of one match share a player and what it remembers. joined is weak and does not
    // keep a replaced match alive, which SurvivesInterruptionsAtAnyMoment relies on.
    if (ChallengeSketch& challenge = the<ChallengeSketch>(); joined.get() != &challenge) {
        joined = &challenge;
        player = GetParam().join(*game, challenge);
    }
    int played = 0;
    for (; played < ticks && !joined->isOver() && !HasFailure(); ++played) {
        (*player.*style)();
        game->wait();
        player->check();
        if (const auto* world = dynamic_cast<const PhysicsChallenge*>(joined.get())) {
            for (const Ref<Body>& body : world->space.bodies()) {
                const double speed = body->velocity().length();
                EXPECT_LT(speed, TOP_SPEED) << "a body of mass " << body->mass() << " flies at " << speed;
                fastestBody = std::max(fastestBody, speed);
            }
        }
    }
    releaseKeys();
    return played;
}

// A failed check also stops playFor() early; the match is then not over, and the exception ends
// the test.
int EveryChallenge::playToEnd(Style style) {
    const int played = playFor(LONGEST_MATCH_TICKS, style);
    require(joined->isOver(), "the match has not ended");
    return played;
}

void EveryChallenge::pause() {
    game->tap("pauseBtn");
    game->wait(15);
    require(findVisible("btnResume"), "the pause window has not opened");
}

// ---- What every challenge must do

void EveryChallenge::playWholeRoad(int screenWidth, int screenHeight) {
    const std::string id = std::to_string(GetParam().challengeId);
    const auto shoot = [&](const std::string& moment) {
        if (const char* folder = std::getenv("ZORVANE_SHOTS")) {
            game->saveShot(std::filesystem::path(folder) /
                           (id + '-' + std::to_string(screenHeight) + '-' + moment + ".png"));
        }
    };
    boot({.game = {.screenWidth = screenWidth, .screenHeight = screenHeight}}).grantAll();
    game->wait(180);
    game->perform([&] {
        GameSelectorScreen::targetScreen = GameSelectorScreen::CHALLENGES_TAB;
        app().navigateTo(Main::GAME_SELECTORSCREEN);
    });
    game->wait(180);
    game->closeAdverts();

    const DisplayObject& tile = *findVisible("game" + id);
    // Scrolls by drags of 200 until the tile lies no lower than 950. The cap of 30 ends the loop
    // if the list stops short of that.
    for (int drags = 0; drags < 30 && tile.localToGlobal({}).y > 950; ++drags) {
        run("down 1 384 800 \n move 1 384 750 \n wait 1 \n move 1 384 600 \n wait 30 \n up 1 \n wait 60");
    }
    game->tap(tile.localToGlobal({}));
    game->wait(180);
    shoot("a-intro");
    passIntro();
    EXPECT_EQ(hasSteering(), GetParam().isSteered) << "its entry in the table of contestants is wrong";
    playFor(400);
    shoot("b-play");
    playToEnd();
    const double creditsBefore = game->number("credits");
    game->wait(40);
    shoot("c-end");

    awaitResult();
    shoot("d-result");
    const int total = totalReward();
    EXPECT_EQ(game->number("text:totalScore"), total);
    EXPECT_EQ(game->number("credits"), creditsBefore + total);
    EXPECT_EQ(game->number("score1"), ChallengeContainer::scoreData.front());

    game->tap("retryBtn");
    passIntro();
    EXPECT_EQ(game->number("score1"), 0);
    EXPECT_EQ(playFor(60), 60);
}

TEST_P(EveryChallenge, RunsFromTheSelectorToItsPayOutAndRetry) {
    playWholeRoad(768, 1024);
}

TEST_P(EveryChallenge, RunsOnATallScreen) {
    playWholeRoad(1080, 1920);
}

// Must be called between the end of a match and its result screen: the label, the boom and the
// credits are read first, and awaitResult() then moves on to the pay-out.
void EveryChallenge::expectOutcome(bool isWon) {
    EXPECT_EQ(container().child("winLoseLabel").currentFrame(),
              isWon ? ChallengeContainer::WON : ChallengeContainer::LOST);
    EXPECT_EQ(the<ChallengeSketch>().player().boom.visible, !isWon);
    const double creditsBefore = game->number("credits");
    awaitResult();
    EXPECT_EQ(game->value("text:item1.itemname"), isWon ? "Winner!" : "Loser!");
    EXPECT_EQ(ChallengeContainer::challengeGoalsData.front().reward > 0, isWon);
    EXPECT_EQ(game->number("credits"), creditsBefore + totalReward());
}

TEST(Challenges, EachHasAScriptedPlayer) {
    EXPECT_EQ(std::ssize(contestants), TOTAL_CHALLENGES);
}

// Plays both styles over the same seeds and compares them: the scripted player has to win at least
// once, the idle one to lose at least once, and the scripted margin has to be the larger. With 12
// to 8 against 3 to 9 the margins are 4 and -6.
TEST_P(EveryChallenge, RewardsPlayingWell) {
    struct Tally {
        int won = 0;
        int drawn = 0;
        int lost = 0;
        int points = 0;
        int rivalPoints = 0; // of the best other side
        int ticks = 0;
    };
    const int seeds = seedCount(GetParam().seeds);
    const auto playSeries = [&](const char* title, Style style) {
        Tally tally;
        for (int seed = 1; seed <= seeds; ++seed) {
            SCOPED_TRACE(std::string(title) + ", seed " + std::to_string(seed));
            Random::seed(seed);
            begin(GetParam().challengeId);
            tally.ticks += playToEnd(style);
            const std::vector<int>& scores = ChallengeContainer::scoreData;
            const int rival = *std::max_element(scores.begin() + 1, scores.end());
            const int lead = scores.front() - rival;
            tally.points += scores.front();
            tally.rivalPoints += rival;
            // Raises the one counter that fits the lead. The first win and the first loss of a
            // series bring theirs to 1 and are followed to the result screen; a second win makes 2
            // and is not, and draws never are.
            if (++(lead > 0 ? tally.won : lead == 0 ? tally.drawn : tally.lost) == 1 && lead != 0) {
                expectOutcome(lead > 0);
            }
        }
        std::printf(
            "%-8s won %d, drawn %d, lost %d; on average %.1f to %.1f in %d ticks; fastest body %.0f\n", title,
            tally.won, tally.drawn, tally.lost, 1.0 * tally.points / seeds, 1.0 * tally.rivalPoints / seeds,
            tally.ticks / seeds, std::exchange(fastestBody, 0));
        return tally;
    };

    boot();
    const Tally idle = playSeries("idle", &ScriptedPlayer::playBadly);
    const Tally scripted = playSeries("scripted", &ScriptedPlayer::play);
    EXPECT_GT(idle.lost, 0);
    EXPECT_GT(scripted.won, 0);
    EXPECT_GT(scripted.points - scripted.rivalPoints, idle.points - idle.rivalPoints);
    EXPECT_EQ(SharedInterface::challengeData[GetParam().challengeId - 1], idle.won + scripted.won);
}

// Keys are the further fingers of a desktop: a direction and an action work together, and whatever is let go
// while the pause window covers the controls is no longer held after it.
class SteeredChallenge : public EveryChallenge {
protected:
    void steerWithKeys(const char* os);
};

// Follows three keys held at once, their release while the pause window is open, and a release
// while the app is inactive. In the last two cases the player must hold nothing after resuming.
void SteeredChallenge::steerWithKeys(const char* os) {
    boot({.game = {.os = os}});
    const Character& player = begin(GetParam().challengeId).player();
    ASSERT_TRUE(hasSteering()) << "its entry says it is steered";
    const bool hasJump = findVisible("jumpBtn") != nullptr;
    const bool hasDash = findVisible("dashBtn") != nullptr;
    const auto isHolding = [&] { return player._left || player._right || player._up || player._special; };
    const Point start = player.position();
    run("key down right \n key down space \n key down shift \n wait 2");
    EXPECT_TRUE(player._right && !player._left);
    // Without the button on the screen the key must do nothing, hence equality with hasJump and
    // hasDash instead of plain truth.
    EXPECT_EQ(player._up, hasJump);
    EXPECT_EQ(player._special, hasDash);
    game->wait(20);
    EXPECT_GT(player.x, start.x);
    if (hasJump) {
        EXPECT_LT(player.y, start.y - 20) << "it has not left the ground";
    }

    pause();
    run("key up right \n key up space \n key up shift \n tap btnResume \n wait 2");
    EXPECT_FALSE(isHolding());
    run("key down left \n wait 2");
    EXPECT_TRUE(player._left && !player._right);
    pause();
    run("deactivate \n key up left \n activate \n tap btnResume \n wait 2");
    EXPECT_FALSE(isHolding());
}

TEST_P(SteeredChallenge, KeysSteerAndActAtOnceOnTheAndroidEdition) {
    steerWithKeys("Linux");
}

TEST_P(SteeredChallenge, KeysSteerAndActAtOnceOnTheIosEdition) {
    steerWithKeys("iPhone");
}

// Read when the tests are registered, after every challenge has joined.
std::vector<Contestant> steered() {
    // Googletest expands the parameterized suites in the order they were first named.
    // EveryChallenge comes before SteeredChallenge here, so its instantiations have filled the
    // table by now; if that order is turned round, this stops the run instead of quietly skipping
    // challenges.
    if (std::ssize(contestants) != TOTAL_CHALLENGES) {
        throw std::logic_error("the steered challenges are picked before every challenge has joined");
    }
    std::vector<Contestant> picked;
    for (const Contestant& contestant : std::views::values(contestants)) {
        if (contestant.isSteered) {
            picked.push_back(contestant);
        }
    }
    return picked;
}

INSTANTIATE_TEST_SUITE_P(, SteeredChallenge, testing::ValuesIn(steered()),
                         [](const testing::TestParamInfo<Contestant>& info) {
                             return std::to_string(info.param.challengeId);
                         });

TEST_P(EveryChallenge, SurvivesInterruptionsAtAnyMoment) {
    boot({.game = {.screenWidth = 1080, .screenHeight = 1920}});
    for (int seed = 1; seed <= seedCount(2); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::seed(seed);
        std::mt19937 whim(seed);
        // Includes the bound: upTo(2) gives 0, 1 or 2, so the test for 0 below holds in about one
        // case of three.
        const auto upTo = [&](int most) { return static_cast<int>(whim() % (most + 1)); };
        const auto loseFocus = [&] {
            game->setActive(false);
            game->wait(upTo(40));
            game->setActive(true);
        };

        // The intro, and a restart that may come while the intro is still fading.
        game->launchChallenge(GetParam().challengeId);
        game->wait(upTo(50));
        loseFocus();
        // Pausing before the match has begun must not get in the way of the start button that
        // passIntro() waits for.
        game->tap("pauseBtn");
        passIntro();
        const WeakRef<ChallengeSketch> abandoned = &the<ChallengeSketch>();
        const int containerSize = container().numChildren();
        // The usual two seeds cover both cases: seed 1 restarts within 10 ticks of play, seed 2
        // after up to 300.
        playFor(upTo(seed % 2 == 0 ? 300 : 10));
        pause();
        game->tap("btnRestart");
        game->wait(upTo(70));
        loseFocus();
        passIntro();
        EXPECT_FALSE(abandoned) << "a restart keeps the old match alive";
        EXPECT_EQ(container().numChildren(), containerSize);

        // Pauses and losses of focus all through a match.
        ChallengeSketch& challenge = the<ChallengeSketch>();
        for (int played = playFor(upTo(200)); !challenge.isOver(); played += playFor(upTo(400))) {
            // HasFailure() matters here: after a failed check playFor() returns 0 at once, and the
            // loop would never end.
            ASSERT_TRUE(played < LONGEST_MATCH_TICKS && !HasFailure()) << "the match has not ended";
            if (upTo(2) == 0) {
                loseFocus();
                continue;
            }
            pause();
            // Taken once the window is open and compared exactly after a wait, with or without a
            // loss of focus in between; regaining focus must not resume the match.
            const std::vector<double> paused = stateOf(challenge);
            if (upTo(1) == 0) {
                loseFocus();
            }
            game->wait(upTo(60));
            ASSERT_TRUE(stateOf(challenge) == paused) << "the match goes on during a pause";
            game->tap("btnResume");
        }

        // The end sequence.
        game->wait(upTo(80));
        game->tap("pauseBtn");
        loseFocus();
        awaitResult();
        EXPECT_FALSE(findVisible("btnResume"));

        // Quitting.
        game->tap("retryBtn");
        passIntro();
        const WeakRef<ChallengeContainer> left = &container();
        playFor(upTo(300));
        pause();
        game->tap("btnQuit");
        game->wait(upTo(70));
        loseFocus();
        game->wait(90);
        EXPECT_EQ(screenId(), Main::GAME_SELECTORSCREEN);
        EXPECT_FALSE(DynTransition::isPerforming());
        EXPECT_FALSE(left) << "quitting keeps the container alive";
        EXPECT_EQ(app().topBar->y, app().getTopBarHomeY());
    }
}

} // namespace zorvane
