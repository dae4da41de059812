// Plays challenges through input alone. Each challenge brings one scripted player, and gets the shared tests
// of challenge_test.cpp with one statement:
//
//     INSTANTIATE_TEST_SUITE_P(Football, EveryChallenge,
//                              contestant<Striker>(CHALLENGE_FOOTBALL, {.isSteered = true}));
//
// ZORVANE_SEEDS=20 plays more matches than usual, and ZORVANE_SHOTS=FOLDER saves pictures of a match.
#pragma once

#include "challenges/challenge_container.hpp"
#include "challenges/challenge_sketch.hpp"
#include "support/game_test.hpp"

namespace zorvane {

// Made anew for each match. It may look at anything, but acts only through fingers and keys.
class ScriptedPlayer {
public:
    ScriptedPlayer(Driver& game, ChallengeSketch& challenge) : game(game), challenge(challenge) {}
    virtual ~ScriptedPlayer() = default;

    // Before each tick of play. Keys are released between stretches of play; fingers are the player's affair.
    virtual void play() = 0;
    // The same for the idle player, who in a game that waits for the player has to make legal moves, badly.
    virtual void playBadly() {}
    // The same at its keenest, where that differs: as a player who flaps, jumps and chases on and on.
    virtual void playKeenly() { play(); }
    // After each tick of play: what must always hold, such as that nothing has left the field.
    virtual void check() {}

protected:
    Driver& game;
    ChallengeSketch& challenge;
};

// What the shared tests need to know of a challenge beyond its id.
struct Bearing {
    int seeds = 4; // enough for the scripted player to win at least one match, and the idle one to lose one
    // Its art gives the player's member buttons or a joystick, and so the keys of a desktop steer it too.
    bool isSteered = false;
};

struct Contestant : Bearing {
    int challengeId;
    std::unique_ptr<ScriptedPlayer> (*join)(Driver& game, ChallengeSketch& challenge);

    friend void PrintTo(const Contestant& contestant, std::ostream* out) { *out << contestant.challengeId; }
};

// How many matches a test that plays several should play: ZORVANE_SEEDS, or so many.
inline int seedCount(int usual) {
    const char* wanted = std::getenv("ZORVANE_SEEDS");
    return wanted ? std::stoi(wanted) : usual;
}

// By challenge id, for the tournaments' tests. It is complete before the first test runs.
inline std::map<int, Contestant> contestants;

template <std::derived_from<ScriptedPlayer> Player>
auto contestant(int challengeId, Bearing bearing = {}) {
    const auto join = [](Driver& game, ChallengeSketch& challenge) -> std::unique_ptr<ScriptedPlayer> {
        return std::make_unique<Player>(game, challenge);
    };
    return testing::Values(contestants[challengeId] = Contestant{bearing, challengeId, join});
}

class ChallengeTest : public GameTest {
protected:
    // Launches it and taps through the intro.
    ChallengeSketch& begin(int challengeId);
    void passIntro();
    // From the end of a match until its three lines are paid and the buttons work.
    void awaitResult();
    void releaseKeys();

    // Makes these the scores, by side, for tests of what follows from them.
    void setScores(std::initializer_list<int> scores);
    // Takes the loose coins off the field, so that nobody picks one up while a test holds the scores.
    void clearCoins();
    static bool hasAward(int id);
    ChallengeContainer& container() const { return the<ChallengeContainer>(); }
    // The foot of the score board, the pause button and the time bar on the stage, as the player sees them.
    double hudFoot() const;
};

class EveryChallenge : public ChallengeTest, public testing::WithParamInterface<Contestant> {
protected:
    using Style = void (ScriptedPlayer::*)();

    // Plays the running match for so many ticks, or to its end. Answers the ticks played.
    int playFor(int ticks, Style style = &ScriptedPlayer::play);
    int playToEnd(Style style = &ScriptedPlayer::play);
    // From the end of a match: its label, and its first line and pay-out on the result screen.
    void expectOutcome(bool isWon);
    void playWholeRoad(int screenWidth, int screenHeight);
    void pause();

private:
    WeakRef<ChallengeSketch> joined;
    std::unique_ptr<ScriptedPlayer> player;

protected:
    double fastestBody = 0; // points a second, over every match played
};

} // namespace zorvane
