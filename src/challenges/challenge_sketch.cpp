/*
 * Runs the course that the challenges share. init binds the characters, controls and balls of the
 * art, and start moves the controls to panes on the container. Each tick outside a pause copies
 * the held buttons into the player's intents, runs the challenge's onUpdate and then places the
 * tag and the see-through parts by the new positions. onGameOver closes the match once: it freezes
 * the scores, ends input and tweens, and only then hands the result to the container, which holds
 * the scores and the record of members.
 */
#include "challenges/challenge_sketch.hpp"

#include "actors/coin.hpp"
#include "app/main.hpp"
#include "challenges/challenge_container.hpp"
#include "challenges/control_button.hpp"
#include "platform/random.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/dyn_event.hpp"
#include "toolkit/dyn_sound.hpp"
#include "toolkit/joystiq.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {

namespace {

constexpr DynEvent::Context inGameContext = "gameContext";

// Ties a button of the art to the flag of the player's character that tick sets while it is held.
constexpr std::pair<std::string_view, bool Character::*> BUTTON_INTENTS[] = {
    {"leftBtn", &Character::_left}, {"rightBtn", &Character::_right},  {"jumpBtn", &Character::_up},
    {"downBtn", &Character::_down}, {"dashBtn", &Character::_special},
};

// Indexed by member id, so the order of both tables has to follow the ids.
constexpr ByMember<std::string_view> LOWER_CASE_NAMES{"torvin", "wendal", "brisco", "jorund"};
constexpr ByMember<std::string_view> SHORT_NAMES{"torv", "wend", "brisco", "jorr"};

constexpr double LONG_SCREEN_LIFT = 100; // points
constexpr double UP_BUTTON_LIFT = 50;
constexpr double BUTTON_SPREAD = 30;
constexpr int FIRST_PERCH_X = 140;
constexpr int PERCH_SPACING = 490;
constexpr double BIRD_FEET_Y = 80;
constexpr int DRAW_REWARD = 5; // coins
constexpr int TAG_ABOVE = 1;   // frames of "challenges/PlayerTag"
constexpr int TAG_BELOW = 2;
constexpr double TAG_RETURN_MARGIN = 40; // points of clear sky before the tag goes back on top
constexpr double TAG_GAP = 6;            // between the member's feet and a tag below them
// Holds a control on the container, so that it can be seen through whatever alpha the challenge gives it.
class ControlPane : public DisplayObject {
public:
    // The pane itself takes no presses; the control inside it does.
    ControlPane() { mouseEnabled = false; }
};

void stopDashSound() {
    DynSound::stopSound(SND_TURBO);
}

void playDashSound() {
    Main::playSound(SND_TURBO);
}

} // namespace

// ---- Set-up

ChallengeSketch::ChallengeSketch(std::string_view symbolName, int totalTime)
    : HostedGame(symbolName), totalTime(totalTime), currentTime(totalTime) {}

void ChallengeSketch::init() {
    // The cast throws if the parent is anything else, so the challenge has to be on its container
    // before init.
    container = &dynamic_cast<ChallengeContainer&>(*parent());
    // Has to come before limitTop, because player() is the first entry of charVec.
    bindInstances();
    scenario.setBackground(SharedInterface::getSelectedItem(WORLDS) + 1);
    limitTop = static_cast<int>(Main::mainObject->getTopBarHomeY() - player().height());
}

void ChallengeSketch::bindInstances() {
    for (int slot = 0; slot < std::ssize(ChallengeContainer::characterVector); ++slot) {
        Character& character = child<Character>("character" + std::to_string(slot + 1));
        character.mouseEnabled = character.mouseChildren = false;
        if (slot == PLAYER_SLOT) {
            character.setCharacterFromSelectedAssets();
        } else if (sideOf(slot) == sideOf(slot - 1)) {
            // Team mates dress alike. The clothes come from the character bound just before, so
            // the slots of one side have to be neighbours and charVec has to grow in slot order.
            character.copyClothes(memberIn(slot), *charVec.back());
        } else {
            character.randomizeClothes(memberIn(slot));
        }
        charVec.push_back(&character);
    }
    for (const auto& [buttonName, intent] : BUTTON_INTENTS) {
        if (auto* button = find<ControlButton>(buttonName)) {
            controls.push_back({button, intent});
        }
    }
    joystiq = find<Joystiq>("joystiq");
    // Counts from ball0 and stops at the first gap: with ball0 and ball2 but no ball1, only ball0
    // is found.
    for (int index = 0; const DisplayObject* ball = find<DisplayObject>("ball" + std::to_string(index));
         ++index) {
        balls.push_back(ball);
    }
}

std::vector<Clip*> ChallengeSketch::controlClips() const {
    std::vector<Clip*> clips;
    for (const Control& control : controls) {
        clips.push_back(control.button);
    }
    if (joystiq) {
        clips.push_back(joystiq);
    }
    return clips;
}

void ChallengeSketch::setPoses(int pose) {
    for (Character* character : charVec) {
        character->gotoAndStop(pose);
    }
}

void ChallengeSketch::faceEachOther() {
    // Of two slots this turns slot 1, of four it turns slots 2 and 3.
    for (int slot = slotCount() / 2; slot < slotCount(); ++slot) {
        charVec[slot]->scaleX = -1;
    }
}

void ChallengeSketch::faceAcrossPipes(int pipeY) {
    faceEachOther();
    // The last argument lies one spacing before the first perch: 140 - 490 = -350.
    scenario.addPipe(slotCount(), PERCH_SPACING, pipeY, pipeY, FIRST_PERCH_X - PERCH_SPACING);
    for (int slot = 0; slot < slotCount(); ++slot) {
        charVec[slot]->setPosition(scenario.pipes[slot]->position() - Point{0, BIRD_FEET_Y});
    }
}

void ChallengeSketch::adjustHeightForBigScreens() {
    const bool isLong = Screen::isScreenLong();
    if (find("downBtn")) {
        // A jump button that shares the screen with a down button rises by 50, or by 100 on a long
        // screen.
        child("jumpBtn").y -= isLong ? 2 * UP_BUTTON_LIFT : UP_BUTTON_LIFT;
    }
    if (!isLong) {
        return;
    }
    y -= LONG_SCREEN_LIFT;
    container->filling.visible = true;
    if (find("rightBtn")) {
        // Both move right, by 30 and by 60, so the gap between them grows by 30.
        child("leftBtn").x += BUTTON_SPREAD;
        child("rightBtn").x += 2 * BUTTON_SPREAD;
    }
    // They have risen with the field, and are back in place at the start.
    for (Clip* control : controlClips()) {
        control->visible = false;
    }
}

double ChallengeSketch::hudFoot() const {
    // With nothing visible this stays minus infinity, which leaves the tag endless room above, so
    // it never goes below the member.
    double foot = -INFINITY;
    for (const Ref<DisplayObject>& part : container->challengeHud.children()) {
        if (part->visible) {
            foot = std::max(foot, part->boundsIn(*this).bottom());
        }
    }
    return foot;
}

void ChallengeSketch::start() {
    if (auto* dashBtn = find<ControlButton>("dashBtn")) {
        dashBtn->onPress = playDashSound;
        dashBtn->onRelease = stopDashSound;
    }
    // Once on the container, a control no longer moves with the field, which undoes the lift of
    // adjustHeightForBigScreens. The panes are kept so that destroy can take the controls off
    // again.
    for (Clip* control : controlClips()) {
        const Ref<DisplayObject> pane = make<ControlPane>();
        container->addChild(pane);
        pane->addChild(control);
        control->visible = true;
        controlPanes.push_back(pane);
        seeThrough.add(*control, *pane, SeeThrough::EVERYTHING);
    }
    container->addChild(&seeThrough.glimpses());
    for (const char* part : {"scoreHud", "timeBar"}) {
        // An untimed challenge hides its time bar, which then needs no see-through part.
        if (DisplayObject& board = container->challengeHud.child<DisplayObject>(part); board.visible) {
            seeThrough.add(board, board, SeeThrough::STEERED);
        }
    }
    if (playerTag) {
        // Measured while the tag still shows its first frame; the second frame is needed only for
        // tagDrop, and the first is put back afterwards.
        tagHeight = -playerTag->bounds().y;
        tagCeiling = hudFoot();
        playerTag->gotoAndStop(TAG_BELOW);
        // With the player's lower edge at 60 and the tag's upper edge at 10, the drop is 60 + 6 -
        // 10 = 56, which puts the tag's edge at 66, 6 below the feet.
        tagDrop = player().bounds().bottom() + TAG_GAP - playerTag->bounds().y;
        playerTag->gotoAndStop(TAG_ABOVE);
    }
}

// ---- Input

void ChallengeSketch::addActionListener(Input kind) {
    const auto listen = [](EventDispatcher& target, EventType type, const Listener& listener) {
        DynEvent::addEventListener(target, type, listener, inGameContext);
    };
    switch (kind) {
    case ENTER_FRAME:
        listen(*this, Event::ENTER_FRAME, {this, &ChallengeSketch::tick});
        break;
    case MOUSE_DOWN:
        listen(*container, Event::MOUSE_DOWN, {this, &ChallengeSketch::press});
        break;
    case MOUSE_UP:
        // Heard on the stage and not on the container, so that a finger lifted outside the
        // container still ends the press.
        listen(stage(), Event::MOUSE_UP, {this, &ChallengeSketch::release});
        break;
    case TOUCH_EVENTS:
        listen(*container, Event::TOUCH_BEGIN, {this, &ChallengeSketch::touch});
        listen(*container, Event::TOUCH_OVER, {this, &ChallengeSketch::touch});
        break;
    case JOYSTIQ:
        hasJoystiq = true;
        // Needs art with a `joystiq`, as the pointer is null otherwise.
        joystiq->activate();
        break;
    }
}

void ChallengeSketch::tick() {
    if (isPaused) {
        return;
    }
    for (const auto& [button, intent] : controls) {
        // Written before onUpdate, so the challenge acts on a press in the same tick. A flag that
        // has a button is overwritten here every tick, whatever else has set it.
        player().*intent = button->isHeld();
    }
    onUpdate();
    // Follows onUpdate, which may have moved the player, and precedes seeThroughCovers, which
    // looks at where the tag is.
    placePlayerTag();
    seeThroughCovers();
}

void ChallengeSketch::seeThroughCovers() {
    // onUpdate may have ended the match within this very tick, and destroy has then released the
    // see-through parts.
    if (hasEnded) {
        return;
    }
    std::vector<const DisplayObject*> steered{&player(), &player().face};
    if (playerTag) {
        steered.push_back(playerTag);
    }
    std::vector<const DisplayObject*> wanted = balls;
    // Looked up afresh every tick, as coins can come and go during play. Only direct children of
    // the challenge count.
    for (const Ref<DisplayObject>& each : children()) {
        if (dynamic_cast<const Coin*>(each.get())) {
            wanted.push_back(each.get());
        }
    }
    seeThrough.update(steered, wanted);
}

void ChallengeSketch::placePlayerTag() {
    if (playerTag) {
        playerTag->visible = !hasEnded && player().visible && player().hair.visible;
        playerTag->setPosition(player().position());
        // Near the top of the screen it points up from below, where the score board cannot hide it.
        const double roomAbove = player().y - tagHeight - tagCeiling;
        // The two limits keep the tag from flickering at the edge. With a tag height of 90 and a
        // ceiling at 50, it goes below once the player's y is under 140 and returns on top only at
        // 180.
        isTagBelow = roomAbove < (isTagBelow ? TAG_RETURN_MARGIN : 0);
        playerTag->gotoAndStop(isTagBelow ? TAG_BELOW : TAG_ABOVE);
        if (isTagBelow) {
            playerTag->y += tagDrop; // under a walker's feet as under a bird's
        }
    }
}

bool ChallengeSketch::takesPress(const Event& event) const {
    return !isPaused && !container->challengeHud.contains(*event.target);
}

void ChallengeSketch::press(const Event& event) {
    // A press that does not count also clears the flag, so its release is not passed on either.
    isPressed = takesPress(event);
    if (isPressed) {
        onClickDown(event);
    }
}

void ChallengeSketch::release(const Event& event) {
    // The flag is cleared first, so one press gives at most one onClickUp.
    if (std::exchange(isPressed, false)) {
        onClickUp(event);
    }
}

void ChallengeSketch::touch(const Event& event) {
    if (takesPress(event)) {
        onTouch(event);
    }
}

void ChallengeSketch::pause() {
    isPaused = true;
    // A finger lifted during the pause, or after it, must not reach onClickUp.
    isPressed = false;
    if (hasJoystiq) {
        joystiq->deactivate();
    }
    Tween::pauseAll();
    holdTimelines(*this);
}

// The end of a burst moves a match on, so it has to wait like everything else.
void ChallengeSketch::holdTimelines(const DisplayObject& holder) {
    for (const Ref<DisplayObject>& each : holder.children()) {
        // Only clips that are running are noted, so resume does not start those that the challenge
        // had stopped itself. The search goes on below a stopped clip, since its children have
        // timelines of their own.
        if (auto* clip = dynamic_cast<Clip*>(each.get()); clip && clip->isPlaying()) {
            clip->stop();
            heldClips.emplace_back(clip);
        }
        holdTimelines(*each);
    }
}

void ChallengeSketch::resume() {
    isPaused = false;
    if (hasJoystiq) {
        joystiq->activate();
    }
    Tween::resumeAll();
    // The list is emptied for the next pause. A clip that was destroyed in the meantime leaves an
    // empty reference and is skipped.
    for (const WeakRef<Clip>& clip : std::exchange(heldClips, {})) {
        if (clip) {
            clip->play();
        }
    }
}

// ---- Playing

int ChallengeSketch::sideOf(int slot) {
    return sideOfSlot(ChallengeContainer::matchType, slot);
}

int ChallengeSketch::memberIn(int slot) {
    return ChallengeContainer::characterVector.at(slot);
}

std::string_view ChallengeSketch::nameOf(int slot) {
    return LOWER_CASE_NAMES[memberIn(slot)];
}

std::string_view ChallengeSketch::shortNameOf(int slot) {
    return SHORT_NAMES[memberIn(slot)];
}

int ChallengeSketch::score(int side) const {
    return container->getScoreWithID(side);
}

void ChallengeSketch::addScore(int side, int points) {
    // Points that arrive after the end would make the board differ from the recorded result.
    if (!hasEnded) {
        container->incrementAndReportNewScoreWithID(points, side);
    }
}

int ChallengeSketch::getWinner() const {
    int winner = PLAYER_SIDE;
    for (int side = OPPONENT_SIDE; side <= sideCount(ChallengeContainer::matchType); ++side) {
        // Going through the sides in order with >= gives a tie to the later one: scores of 3 and 3
        // make side 2 the winner, and 3, 5 and 5 make it side 3.
        if (score(side) >= score(winner)) {
            winner = side;
        }
    }
    return winner;
}

int ChallengeSketch::getPlayerRank(int slot) const {
    int rank = 1;
    for (int other = 0; other < slotCount(); ++other) {
        // Pairs compare by score and then by slot, so no two slots share a rank. With scores of 4,
        // 7 and 4, slot 1 is first, slot 2 second and slot 0 third. A slot never beats itself, so
        // it adds nothing to its own rank.
        rank += std::pair(score(sideOf(other)), other) > std::pair(score(sideOf(slot)), slot);
    }
    return rank;
}

void ChallengeSketch::timeUpdate() {
    // Only for a challenge with a total above 0: from UNTIMED the count would go straight to -1
    // and miss the test for 0. Call it once a tick.
    --currentTime;
    container->showTimeLeft(static_cast<double>(currentTime) / totalTime);
    if (currentTime == 0) {
        onGameOver();
    }
}

void ChallengeSketch::wait(int ticks, Callback<> then) {
    // As a tween call it also falls to the killAll in destroy, so whatever is still waiting when
    // the match ends does not happen.
    Tween::delayedCall(static_cast<double>(ticks) / TICKS_PER_SECOND, std::move(then));
}

bool ChallengeSketch::returnRandomBool(double p) {
    // A higher `p` makes true rarer, not more frequent.
    return Random::next() > p;
}

// The target's x has to be in the coordinates of the clip that moves. A target 100 right of the
// middle shifts that clip to -100, within the limits; `minX` must not exceed `maxX`.
void ChallengeSketch::follow(const DisplayObject& target, double minX, double maxX, DisplayObject* moved) {
    (moved ? moved : this)->x = std::clamp(Stage::WIDTH / 2 - target.x, minX, maxX);
}

// ---- The end

const Character& ChallengeSketch::firstWinner() const {
    // Finds the lowest slot of the winning side. In a tie that is an opponent's slot, as getWinner
    // prefers the later side.
    int slot = PLAYER_SLOT;
    while (sideOf(slot) != getWinner()) {
        ++slot;
    }
    return *charVec[slot];
}

void ChallengeSketch::onGameOver() {
    // Set before anything else, so that a second call does nothing and addScore is shut while the
    // result is taken.
    if (std::exchange(hasEnded, true)) {
        return;
    }
    const ResultLines lines = resultLines();
    if (isPlayerAhead()) {
        // Counted before checkAchievements, which expects totalWins to include this match.
        SharedInterface::setChallengeWins();
        SharedInterface::incrementChallengeScore(container->challengeId() - 1);
    }
    // Must come before finishMatch: it kills all tweens, and the container's label tween has to
    // outlive it.
    destroy();
    using enum ChallengeContainer::Outcome;
    container->finishMatch(isPlayerAhead() ? WON : isDraw() ? DRAWN : LOST, lines, firstWinner());
    killAllLosers();
    checkAchievements();
}

bool ChallengeSketch::isDraw() const {
    // The winner of a tie is never the player, so equal scores are the sign of a draw. With 3, 5
    // and 5 the two opponents tie, but the player has lost.
    return !isPlayerAhead() && score(getWinner()) == score(PLAYER_SIDE);
}

void ChallengeSketch::killAllLosers() {
    for (int slot = 0; slot < slotCount(); ++slot) {
        Character& character = *charVec[slot];
        character.alpha = 1; // it may have been fading in
        // In a draw everybody bursts, the player included. Otherwise the whole winning side is
        // revived, even a member that was out at the end.
        if (isDraw() || !isLeading(slot)) {
            character.playDeathAnim();
        } else {
            character.ressurect();
        }
    }
    Main::playSound(SND_HIT_HARD);
}

void ChallengeSketch::destroy() {
    // destroy runs twice, so the flag is taken back to keep the joystick from being deactivated
    // again.
    if (std::exchange(hasJoystiq, false)) {
        joystiq->deactivate();
    }
    for (const Ref<DisplayObject>& pane : controlPanes) {
        pane->removeFromParent();
    }
    seeThrough.release();
    // A dash button still held at the end goes away with its pane, and its release cannot be
    // relied on to stop the sound.
    stopDashSound();
    Tween::killAll();
    DynEvent::stopAllEventListeners();
}

ResultLine ChallengeSketch::winnerLine(int reward) const {
    if (isPlayerAhead()) {
        return {.label = "Winner!", .reward = reward};
    }
    return isDraw() ? ResultLine{.label = "Draw!", .reward = DRAW_REWARD} : ResultLine{.label = "Loser!"};
}

ResultLine ChallengeSketch::countLine(std::string_view label, int count, double coinsEach) {
    // The count is kept as it is and only the pay is held at 0 or more: 5 at 0.5 pays 2, while -2
    // pays nothing and appears as a dash on the result screen.
    return {label, count, static_cast<int>(std::max(count, 0) * coinsEach)};
}

ResultLine ChallengeSketch::scoreLine(std::string_view label, double coinsEach) const {
    return countLine(label, score(PLAYER_SIDE), coinsEach);
}

ResultLine ChallengeSketch::differenceLine(int coinsEach, std::string_view label) const {
    return countLine(label, lead(), coinsEach);
}

ResultLine ChallengeSketch::shareLine(std::string_view label) const {
    // Whole-number division: 1 point of 3 gives 33, and so 33 coins. The lower limit of 1 avoids a
    // division by zero when nobody has scored.
    return countLine(label, 100 * score(PLAYER_SIDE) / std::max(totalScore(), 1), 1);
}

int ChallengeSketch::totalScore() const {
    int total = 0;
    // Adds up sides and not slots, because team mates share one score and would count it twice.
    for (int side = 1; side <= sideCount(ChallengeContainer::matchType); ++side) {
        total += score(side);
    }
    return total;
}

void ChallengeSketch::award(int id) {
    Main::mainObject->getAward(id);
}

void ChallengeSketch::awardIf(bool isEarned, int id) {
    if (isEarned) {
        award(id);
    }
}

int ChallengeSketch::totalWins() const {
    // Challenge ids start at 1 and the table at 0; onGameOver raises the entry with the same
    // index.
    return SharedInterface::challengeData.at(container->challengeId() - 1);
}

} // namespace zorvane
