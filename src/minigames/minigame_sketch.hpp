// The base of the eight minigames: their life from the first tap to the last burst, and the boosts,
// collisions, scoring and hidden pets that they share.
//
// A game's art has the children `background` (the scenery), `mainCharacter` and `tutorial`, and also
// `secondMainCharacter` if the character wraps around the screen's edges.
#pragma once

#include "actors/character.hpp"
#include "actors/scrollable_scenario.hpp"
#include "minigames/boost.hpp"
#include "minigames/hosted_game.hpp"
#include "toolkit/see_through.hpp"

namespace zorvane {

class Coin;

class MinigameSketch : public HostedGame {
public:
    static constexpr std::string_view context = "ctxMinigame";

    // A game's own `init` runs this one first.
    void init() override;
    // Starts to listen for presses; a game adds any other activities.
    void start() override;
    void pause() override;
    void resume() override;
    void destroy() override;
    // From the fatal hit on.
    bool isOver() const { return !isAlive; }

    Character& character = child<Character>("mainCharacter");
    ScrollableScenario& scrollableScenario = child<ScrollableScenario>("background");

protected:
    enum Activity { ACTIVITY_UPDATE = 11, ACTIVITY_TOUCH, ACTIVITY_ACCELEROMETER, ACTIVITY_RELEASE_TOUCH };
    // The frames of "actors/Pet".
    enum PetKind { ORUVEL = 1, SKADDLE, FLIMMET };

    static constexpr int limitBottom = 840;
    static constexpr int limitLeft = -104;
    static constexpr int limitRight = 874;

    explicit MinigameSketch(std::string_view symbolName) : HostedGame(symbolName) {}

    // ---- The tick and input. Overrides run these versions too.

    virtual void update();
    // A press anywhere but on the boost and pause buttons. The first one begins play.
    virtual void onClick(const Event& event);
    // The finger of the latest such press has lifted, or a pause has let go of it.
    virtual void touchUp() {}
    void addActivity(Activity activity);
    // The first tap does so; a game may do it sooner.
    void enableBoostButton();

    void incrementAndReportScore(int points = 1, bool withSound = true);
    Pipe& nextPipe() const { return *scrollableScenario.pipes[nextPipeIndex]; }
    // Scores the next pipe, and makes the one after it the next.
    void onPipeComplete();
    // Turns the character round.
    void flipCharacter();
    // Does so unless it faces the way of the step already.
    void faceTowards(double stepX);

    bool firstTouch = false;
    bool isAlive = true;
    int score = 0;
    int nextPipeIndex = 0;
    int playingFinger = 0; // the id of the latest press that reached `onClick`
    int limitTop = 0;
    int originalCharacterWidth = 0; // as dressed, for sizing gaps
    int originalCharacterHeight = 0;
    bool keepsChildrenPressable = false; // to be set before `init`

    // ---- Collisions. In Turbo Mode, what is touched is destroyed and counts as no hit, apart from coins.

    bool checkCollisionWithObject(Pipe& pipe);
    bool checkCollisionWithObject(Enemy& enemy);
    bool checkCollisionWithObject(const Coin& coin) const;
    bool checkCollisionWithObjectSecondCharacter(Enemy& enemy);
    bool checkCollisionWithAllPipes();
    // To be called on every tick of a hit. No boost saves from a fatal one.
    void collisionHandler(bool isFatal = false);
    // The same, and the monster bursts along with the character if that is the end.
    void takeHitFrom(Enemy& enemy);

    bool shouldDestroyObjectWhenBoosting = true;
    bool incrementWhenKillObject = false;

    // ---- Boosts

    // Turbo Mode begins and ends. Overrides run these versions too.
    virtual void onBoostStart();
    virtual void onBoostEnd();
    // Turns the character to face the way the scenery comes from.
    void rotateForBoost();

    Boost selectedBoost = NO_BOOST;
    bool isBoosting = false;
    bool isRotating = false;
    int invencibleTicks = 120; // the blink after an Extra Life is spent

    // ---- The hidden pet

    // Counts a tick of waiting for the first tap. On the given tick a pet not yet found flies in at `petY`.
    void waitForPet(PetKind kind, int ticks, double petY);
    void updatePet();
    // Hands out its rewards when the character touches it.
    void checkCollisionWithPet();

    Ref<Clip> pet;

private:
    void switchActivity(Activity activity, bool isOn);
    void touchChecker(const Event& event);
    void releaseChecker(const Event& event);
    void holdTimelines(const DisplayObject& container);
    void beginPlay();
    void updateSecondCharacter();
    void seeThroughScoreBoard();
    void notifyGameOver();
    void moveToGameOverScreen();

    bool hitsEnemy(const Character& rider, Enemy& enemy);
    // True when Turbo Mode takes the character through what it has touched.
    template <class Obstacle>
    bool smashesThrough(Obstacle& obstacle);
    void destroyObject(Pipe& pipe);
    void destroyObject(Enemy& enemy);
    void addPet(PetKind kind);
    bool hasCollidedWithPet() const;

    void setBoost();
    void playBoost();
    void boostUpdate();
    // True when the boost saves the character from this hit.
    bool absorbHit();
    bool spendExtraLife();
    void setInvencibleCount();
    void decreaseInvencibleCount();
    void setSmallifyCount();
    void decreaseSmallifyCount();
    void resizeCharacter(int steps);
    void setSuperProtectionCount();
    // False once the shield is gone.
    bool decreaseSuperProtectionCount();
    void updateShield();
    void setTurboModeCount();
    void decreaseTurboCount();
    void resetRotation() { isRotating = false; }

    Character* const secondCharacter = find<Character>("secondMainCharacter"); // the wrap-around copy
    bool hasSecondCharacter = false;                                           // the copy is showing
    std::vector<Activity> activities;
    SeeThrough seeThrough;            // of the score board, for the character
    std::vector<Ref<Clip>> heldClips; // those that the pause has stopped
    int tadaIndex = 0;
    int enemiesKilled = 0;

    int invencibleCount = 0; // ticks left
    int smallifyCount = 0;
    int turboCount = 0;
    int survivalCounter = 0; // ticks left to survive for the award of the spent shield
    int shieldCount = 0;     // hits left
    int shrinkSteps = 0;     // how far the character has shrunk

    PetKind petKind = ORUVEL;
    int petCounter = 0; // ticks
};

} // namespace zorvane
