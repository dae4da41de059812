// The base of the sixteen challenges: the dressed characters, input, the timer, the winner and the end of a
// match. match.hpp explains slots and sides; football.cpp is a whole example.
//
// A challenge's art holds `background` (the scenery) and `character1` onwards. It may hold `joystiq` and the
// control buttons `leftBtn`, `rightBtn`, `jumpBtn`, `downBtn` and `dashBtn`, which set the player's intents
// before every tick and stay in place while the field scrolls. A control lets the player see through it while
// the player's member, its tag, a coin or a ball (a child named `ball` and a number) lies behind it, and
// takes presses all the same; the score board and the time bar do so for the member and its tag
// (toolkit/see_through.hpp). A `playerTag` follows the player about.
#pragma once

#include "actors/character.hpp"
#include "actors/scrollable_scenario.hpp"
#include "challenges/challenge_table.hpp"
#include "minigames/hosted_game.hpp"
#include "state/award_goal.hpp"
#include "state/award_ids.hpp"
#include "toolkit/see_through.hpp"

#include <span>

namespace zorvane {

class ChallengeContainer;
class ControlButton;
class Joystiq;

class ChallengeSketch : public HostedGame {
public:
    // An override calls the base's first.
    void init() override;
    void start() override;
    // Holds input, tweens and every timeline within the challenge.
    void pause() override;
    void resume() override;
    // At the end of the match, and again when the container is left.
    void destroy() override;

    int score(int side) const;
    // The side in front. A tie goes to the later side, so the player has to be strictly ahead.
    int getWinner() const;
    bool isPlayerAhead() const { return getWinner() == PLAYER_SIDE; }
    bool isLeading(int slot) const { return sideOf(slot) == getWinner(); }
    // The player's score less the second side's.
    int lead() const { return score(PLAYER_SIDE) - score(OPPONENT_SIDE); }
    // From 1; of equal scores the later slot ranks better. Not for team matches.
    int getPlayerRank(int slot) const;
    bool isOver() const { return hasEnded; }

    std::vector<Character*> charVec; // by slot
    Character& player() const { return *charVec.front(); }

protected:
    static constexpr int UNTIMED = 0;
    static constexpr int limitBottom = 1040;

    // `totalTime` is in ticks.
    explicit ChallengeSketch(std::string_view symbolName, int totalTime = UNTIMED);

    // ---- Set-up

    void setPoses(int pose);
    // Turns the second half of the slots to face left.
    void faceEachOther();
    // Perches the two characters of a one-on-one match on pipes whose mouths are at that height.
    void faceAcrossPipes(int pipeY);
    // On a long screen: raises the field by 100, fills the gap below it and spreads the buttons.
    void adjustHeightForBigScreens();
    // The foot of the score board, the pause button and the time bar, in this clip's coordinates.
    double hudFoot() const;

    // ---- Input. Presses count anywhere on the screen but on the heads-up display.

    enum Input { ENTER_FRAME, MOUSE_DOWN, MOUSE_UP, TOUCH_EVENTS, JOYSTIQ };
    // Asking twice for one kind changes nothing.
    void addActionListener(Input kind);

    virtual void onUpdate() {}
    virtual void onClickDown(const Event&) {}
    // Only after an `onClickDown`, with no pause between them.
    virtual void onClickUp(const Event&) {}
    // Any finger that lands, or slides onto another object.
    virtual void onTouch(const Event&) {}

    // ---- Playing

    int slotCount() const { return static_cast<int>(charVec.size()); }
    static int sideOf(int slot);
    static int teamMateOf(int slot) { return slot ^ 1; }
    // The member's id, which indexes a `ByMember`.
    static int memberIn(int slot);
    static std::string_view nameOf(int slot);      // "torvin"
    static std::string_view shortNameOf(int slot); // "torv"

    // Never below 0, and not once the match is over.
    void addScore(int side, int points = 1);
    // One tick of a timed match. The last one ends it, so check `isOver` before doing more in that tick.
    void timeUpdate();
    // Unlike a `Waiter`, it stands still during a pause.
    static void wait(int ticks, Callback<> then);
    // True when a fresh random number is greater than `p`.
    static bool returnRandomBool(double p = 0.5);
    // Scrolls the challenge, or a clip within it, to keep the target in the middle of the screen.
    void follow(const DisplayObject& target, double minX, double maxX, DisplayObject* moved = nullptr);

    // ---- The end

    // Takes the result lines, counts a win, bursts the losers, revives the winners and grants the awards.
    virtual void onGameOver();
    virtual ResultLines resultLines() const = 0;
    virtual void checkAchievements() const = 0;

    // "Winner!" with the reward, "Draw!" or "Loser!".
    ResultLine winnerLine(int reward) const;
    // Pays for each unit of a positive count, rounded down.
    static ResultLine countLine(std::string_view label, int count, double coinsEach);
    ResultLine scoreLine(std::string_view label, double coinsEach) const;
    ResultLine differenceLine(int coinsEach, std::string_view label = "Difference") const;
    // The player's percentage of all points, which pays as many coins.
    ResultLine shareLine(std::string_view label) const;
    int totalScore() const;

    static void award(int id);
    static void awardIf(bool isEarned, int id);
    // Of this challenge; in `checkAchievements` the match just won is among them.
    int totalWins() const;

    ChallengeContainer* container = nullptr;
    ScrollableScenario& scenario = child<ScrollableScenario>("background");
    int limitTop = 0; // the player's height above the top of the screen

private:
    struct Control {
        ControlButton* button;
        bool Character::*intent;
    };

    void bindInstances();
    std::vector<Clip*> controlClips() const;
    void tick();
    void placePlayerTag();
    void seeThroughCovers();
    void press(const Event& event);
    void release(const Event& event);
    void touch(const Event& event);
    bool takesPress(const Event& event) const;
    void holdTimelines(const DisplayObject& holder);
    bool isDraw() const;
    const Character& firstWinner() const;
    void killAllLosers();

    const int totalTime;
    int currentTime; // ticks left
    std::vector<Control> controls;
    Joystiq* joystiq = nullptr;
    std::vector<Ref<DisplayObject>> controlPanes; // one around each control, on the container during play
    std::vector<const DisplayObject*> balls;
    SeeThrough seeThrough;
    Clip* playerTag = find("playerTag");
    double tagHeight = 0;  // above the member, on the tag's first frame
    double tagCeiling = 0; // the tag stays below it
    double tagDrop = 0;    // from where the second frame is drawn to the member's feet
    bool isTagBelow = false;
    std::vector<WeakRef<Clip>> heldClips;
    bool hasJoystiq = false; // it has been activated
    bool isPressed = false;
    bool isPaused = false;
    bool hasEnded = false;
};

} // namespace zorvane
