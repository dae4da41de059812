// A minigame's life, input and score, and the copy of the character that wraps around the edges.
#include "minigames/minigame_sketch.hpp"

#include "app/main.hpp"
#include "minigames/game_container.hpp"
#include "runtime/stage.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/dyn_animation.hpp"
#include "toolkit/dyn_event.hpp"
#include "toolkit/dyn_sound.hpp"
#include "toolkit/global_accelerometer.hpp"

namespace zorvane {
namespace {

// Points above the top bar's home that the character may rise to, whatever its size. Up there it passes
// behind the score board and may leave the screen for a moment, as a flapping bird does.
constexpr int HEADROOM = 70;
// Beyond these the copy shows at the other edge.
constexpr int WRAP_LEFT = 104;
constexpr int WRAP_RIGHT = 667;
constexpr std::array SCORE_SOUNDS{SND_TADA2, SND_TADA3, SND_TADA2, SND_TADA1};

// Carries over just what is drawn; updateSecondCharacter sets the copy's place, scale and
// rotation.
void copyFrame(Clip& copy, const Clip& original) {
    copy.visible = original.visible;
    copy.gotoAndStop(original.currentFrame());
}

} // namespace

// Subclasses call this first, as they build from the sizes measured here. The assets come before
// the measuring, since they decide the size, and the update listener comes last, when all that a
// tick reads is ready.
void MinigameSketch::init() {
    limitTop = static_cast<int>(Main::mainObject->getTopBarHomeY()) - HEADROOM;
    character.setCharacterFromSelectedAssets();
    if (secondCharacter) {
        secondCharacter->setCharacterFromSelectedAssets();
        secondCharacter->visible = false;
    }
    originalCharacterWidth = static_cast<int>(character.width());
    originalCharacterHeight = static_cast<int>(character.height());
    setBoost();
    if (!keepsChildrenPressable) {
        DynAnimation::disableAllChildren(*this);
    }
    scrollableScenario.setBackground(SharedInterface::getSelectedItem(WORLDS) + 1);
    for (const char* part : {"score", "boostIndicator", "mcBoost"}) {
        DisplayObject& board = GameContainer::hud().child<DisplayObject>(part);
        seeThrough.add(board, board, SeeThrough::STEERED);
    }
    // The glimpses belong to the display's parent, not to the game, so removing the game does not
    // take them along.
    GameContainer::hud().parent()->addChild(&seeThrough.glimpses());
    addActivity(ACTIVITY_UPDATE);
}

void MinigameSketch::start() {
    // Ticks have been running since init; touches count only from here.
    addActivity(ACTIVITY_TOUCH);
}

void MinigameSketch::addActivity(Activity activity) {
    // An activity is listed once. pause, resume and destroy go by this list, so a listener added
    // outside it must be covered in another way, such as by the shared context.
    if (std::ranges::count(activities, activity) > 0) {
        return;
    }
    activities.push_back(activity);
    if (activity == ACTIVITY_ACCELEROMETER) {
        GlobalAccelerometer::createAccelerometer();
    }
    switchActivity(activity, true);
}

void MinigameSketch::switchActivity(Activity activity, bool isOn) {
    // Adding and removing go through the same arguments, so the two cannot drift apart.
    const auto apply = isOn ? DynEvent::addEventListener : DynEvent::removeEventListener;
    switch (activity) {
    case ACTIVITY_UPDATE:
        return apply(*this, Event::ENTER_FRAME, {this, &MinigameSketch::update}, context);
    case ACTIVITY_TOUCH:
        return apply(stage(), Event::MOUSE_DOWN, {this, &MinigameSketch::touchChecker}, context);
    case ACTIVITY_RELEASE_TOUCH:
        return apply(stage(), Event::TOUCH_END, {this, &MinigameSketch::releaseChecker}, context);
    case ACTIVITY_ACCELEROMETER:
        return isOn ? GlobalAccelerometer::resumeAccelerometer() : GlobalAccelerometer::pauseAccelerometer();
    }
}

// Hops, patrols and bursts stand still too: they move monsters, score points and end the game.
void MinigameSketch::pause() {
    for (const Activity activity : activities) {
        switchActivity(activity, false);
    }
    // With the release listener off, a finger lifted during the pause would go unnoticed, so the
    // drag is ended here.
    touchUp();
    holdTimelines(*this);
    Tween::pauseAll();
    DynSound::stopSound(SND_TURBO);
}

void MinigameSketch::holdTimelines(const DisplayObject& container) {
    for (const Ref<DisplayObject>& each : container.children()) {
        if (auto* clip = dynamic_cast<Clip*>(each.get()); clip && clip->isPlaying()) {
            // Only clips found playing are stopped and remembered, so resume does not start one
            // that was standing still. The search goes on below every child, whether or not it is
            // a clip.
            clip->stop();
            heldClips.emplace_back(clip);
        }
        holdTimelines(*each);
    }
}

void MinigameSketch::resume() {
    for (const Activity activity : activities) {
        // After a game over this passes false: the death animation continues, but ticks and
        // touches stay off.
        switchActivity(activity, isAlive);
    }
    // Emptied while being read, so the next pause starts a fresh list.
    for (const Ref<Clip>& clip : std::exchange(heldClips, {})) {
        clip->play();
    }
    Tween::resumeAll();
}

void MinigameSketch::update() {
    // Before the copy is updated, so that a blink or a change of size shows on both in the same
    // tick.
    boostUpdate();
    if (secondCharacter) {
        updateSecondCharacter();
    }
    seeThroughScoreBoard();
}

// Where the character has gone when the tick begins.
void MinigameSketch::seeThroughScoreBoard() {
    std::vector<const DisplayObject*> steered{&character, &character.face};
    if (secondCharacter) {
        steered.insert(steered.end(), {secondCharacter, &secondCharacter->face});
    }
    seeThrough.update(steered, {});
}

void MinigameSketch::updateSecondCharacter() {
    Character& copy = *secondCharacter;
    // Past a limit, the character jumps by the same offset that places the copy, and so takes over
    // its spot without a visible leap.
    if (character.x < limitLeft || character.x > limitRight) {
        // The same place as the copy's, which a leap from mid-screen would not have reached yet.
        character.x += character.x < limitLeft ? limitRight - WRAP_LEFT : limitLeft - WRAP_RIGHT;
    }
    hasSecondCharacter = character.x < WRAP_LEFT || character.x > WRAP_RIGHT;
    copy.visible = hasSecondCharacter && character.visible;
    if (!hasSecondCharacter) {
        return;
    }
    // The offset puts the copy exactly on the far limit as the character reaches the wrap line. If
    // limitRight were 800, a character at 104 would have its copy at 800, and one at 90 at 786.
    copy.x = character.x + (character.x < WRAP_LEFT ? limitRight - WRAP_LEFT : limitLeft - WRAP_RIGHT);
    copy.y = character.y;
    copy.scaleX = character.scaleX;
    copy.scaleY = character.scaleY;
    copy.rotation = character.rotation;
    copyFrame(copy.bird.birdInstance(), character.bird.birdInstance());
    copyFrame(copy.faceInstance(), character.faceInstance());
    copyFrame(copy.powerField, character.powerField);
    copyFrame(copy.boom, character.boom);
}

void MinigameSketch::touchChecker(const Event& event) {
    // A press on the boost button begins the play but does not reach onClick, so it is no tap for
    // the game. The pause button does neither.
    if (event.target == &GameContainer::btnBoost()) {
        playBoost();
        beginPlay();
    } else if (event.target->name != "pauseBtn") {
        // Set before onClick, because the maze's touchMove compares with it straight away.
        playingFinger = event.touchId;
        onClick(event);
    }
}

// Another finger may work the boost button meanwhile.
void MinigameSketch::releaseChecker(const Event& event) {
    if (event.touchId == playingFinger) {
        touchUp();
    }
}

void MinigameSketch::onClick(const Event&) {
    // Subclasses call this for every tap; the rest is for the first one.
    if (firstTouch) {
        return;
    }
    if (character.faceInstance().currentFrame() == Character::MOOD_HAPPY) {
        character.setMood(Character::MOOD_DETERMINED);
    }
    enableBoostButton();
    beginPlay();
}

void MinigameSketch::beginPlay() {
    firstTouch = true;
    // Already gone when the boost is pressed later in the game, so finding none is normal.
    if (Clip* tutorial = find("tutorial")) {
        tutorial->removeFromParent();
    }
}

void MinigameSketch::flipCharacter() {
    character.scaleX = -character.scaleX;
    if (isBoosting) {
        // Mirroring alone would reverse a turned character. Facing right and turned by 90 it
        // points down; mirrored it would point up, and the extra 180 brings it down again.
        character.rotation += 180;
    }
}

void MinigameSketch::faceTowards(double stepX) {
    // Negative when the step goes against the facing; a step of 0 changes nothing.
    if (stepX * character.scaleX < 0) {
        flipCharacter();
    }
}

void MinigameSketch::onPipeComplete() {
    // Goes round the pipes in list order: with two, 0, 1, 0. The list must not be empty, as the
    // remainder by 0 is undefined.
    nextPipeIndex = (nextPipeIndex + 1) % static_cast<int>(scrollableScenario.pipes.size());
    incrementAndReportScore();
}

void MinigameSketch::incrementAndReportScore(int points, bool withSound) {
    score += points;
    GameContainer::reportNewScore(score);
    if (withSound) {
        // The index moves on only when a sound is played, so silent points do not skip one.
        Main::playSound(SCORE_SOUNDS[tadaIndex++ % SCORE_SOUNDS.size()]);
    }
}

void MinigameSketch::notifyGameOver() {
    // Set first, so that a further hit on this tick returns early in collisionHandler.
    isAlive = false;
    seeThrough.release();
    DynEvent::stopAllContextEventListeners(context);
    DynSound::stopSound(SND_TURBO);
    Main::playSound(SND_HIT_HARD);
    // The hit may come in the hidden half of a blink.
    character.visible = true;
    // The game-over event waits for this animation. The copy's gets no callback, so the event is
    // sent once.
    character.playDeathAnim({this, &MinigameSketch::moveToGameOverScreen});
    if (secondCharacter) {
        secondCharacter->playDeathAnim();
    }
}

void MinigameSketch::moveToGameOverScreen() {
    // Sent from the parent, the container that hosts the game.
    AppDelegateEvent::notify(*parent(), AppDelegateEvent::DID_GAME_OVER);
}

void MinigameSketch::destroy() {
    // Rewards ending with the extra life unspent; the amount is read from the display, so this
    // must run before a new game resets it.
    if (selectedBoost == EXTRA_LIFE_BOOST && GameContainer::getBoostAmount() > 0) {
        Main::mainObject->getAward(ACH_EPIC_FAIL);
    }
    // Also pauses the accelerometer, which is not bound to the context. The list is left empty, so
    // a later resume would switch nothing on.
    for (const Activity activity : std::exchange(activities, {})) {
        switchActivity(activity, false);
    }
    // Catches listeners outside the list, such as the maze's touch move.
    DynEvent::stopAllContextEventListeners(context);
    seeThrough.release();
    Tween::resumeAll(); // a restart or a quit comes out of the pause
    for (const SoundName sound : {SND_TURBO, SND_ASCEND, SND_DESCEND}) {
        DynSound::stopSound(sound);
    }
}

} // namespace zorvane
