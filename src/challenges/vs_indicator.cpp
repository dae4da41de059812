/*
 * Queues the whole intro while constructing: the clip itself bursts in, the logos follow in the
 * order given by the match type, and the start button comes last. `introduce` only plays that
 * queue and reports its end, while `dismiss` works outside it with a tween that shrinks, fades and
 * then removes the clip.
 */
#include "challenges/vs_indicator.hpp"

#include "app/main.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {

namespace {

constexpr int PLAYER_BG_FRAME = 1;

constexpr Point FROM_LEFT{-500, 0};
constexpr Point FROM_RIGHT{500, 0};
constexpr Point FROM_ABOVE{0, -500};
constexpr Point FROM_BELOW{0, 500};

struct Entrance {
    int slot;
    Point from;
};

// The order of the list is the order of flight, so in a match of all against all slot 3 enters
// before slot 2.
std::vector<Entrance> entrancesOf(MatchType type) {
    switch (type) {
    case ALL_ON_ALL:
        return {{0, FROM_LEFT}, {1, FROM_RIGHT}, {3, FROM_BELOW}, {2, FROM_ABOVE}};
    case TWO_ON_TWO:
        return {{0, FROM_LEFT}, {1, FROM_LEFT}, {2, FROM_RIGHT}, {3, FROM_RIGHT}};
    default:
        return {{0, FROM_LEFT}, {1, FROM_RIGHT}};
    }
}

} // namespace

VsIndicator::VsIndicator(MatchType type, std::span<const int> members) : Clip("challenges/VsIndicator") {
    name = "vsIndicator";
    gotoAndStop(type);
    setPosition(Screen::visibleArea().center());
    for (int slot = 0; slot < std::ssize(members); ++slot) {
        // Members count from 0 and frames from 1, so member 0 shows frame 1.
        logo(slot).gotoAndStop(members[slot] + 1);
        logo(slot).child("youLabel").visible = slot == PLAYER_SLOT;
        // A slot on the player's side gets frame 1, and one whose side is numbered one higher gets
        // frame 2.
        logo(slot).child("bg").gotoAndStop(PLAYER_BG_FRAME + sideOfSlot(type, slot) - PLAYER_SIDE);
    }

    sequence->pushAction(*this, 0.15, {.scale = by(0.3), .alpha = 0}, {.scale = ORIGINAL_VALUE, .alpha = 1},
                         {SND_BURST});
    for (const auto& [slot, from] : entrancesOf(type)) {
        pushEntrance(logo(slot), 0.3, from);
    }
    pushEntrance(child("btnStart"), 0.5, {0, 300});
    // Comes after the last push, so that the start states of all the queued steps are covered.
    sequence->forceAllInitialStates();
}

// `from` is an offset from the clip's resting place: {-500, 0} starts it 500 to the left, and the
// action ends where it was laid out.
void VsIndicator::pushEntrance(Clip& clip, double seconds, Point from) {
    sequence->breakStep();
    sequence->pushAction(clip, seconds, {.x = by(from.x), .y = by(from.y), .alpha = 0},
                         {.x = ORIGINAL_VALUE, .y = ORIGINAL_VALUE, .alpha = 1}, {SND_WHIP_OUT});
}

Clip& VsIndicator::logo(int slot) const {
    return child("logo" + std::to_string(slot + 1));
}

void VsIndicator::introduce(Callback<> onReady) {
    sequence->onFinishCall = std::move(onReady);
    sequence->play();
}

void VsIndicator::dismiss() {
    // Input goes off first, so that a tap during the 0.2 seconds of fading cannot reach the start
    // button.
    mouseEnabled = mouseChildren = false;
    Tween::to(*this, 0.2, {.scale = 0.5, .alpha = 0, .onComplete = {this, &VsIndicator::removeFromParent}});
    Main::playSound(SND_WHIP_OUT);
}

} // namespace zorvane
