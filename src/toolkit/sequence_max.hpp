// A show in steps: the tweens of a step run together, and the next step starts when all have ended.
//
//     const auto show = make<SequenceMax>();
//     show->pushAction(option, 0.1, {.y = by(-10), .alpha = 0}, {.y = ORIGINAL_VALUE, .alpha = 1}, {SND_HIT,
//     0.5}); show->breakStep(12); show->onFinishCall = {this, &Menu::finishBuilding}; show->play();
//
// While it plays it keeps itself alive. It halts for good when one of its tweens is killed or loses its
// object.
#pragma once

#include "runtime/tween.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {

// In a final state: the value that the property had before the action's initial state.
inline constexpr TweenValue ORIGINAL_VALUE{0, TweenValue::Kind::Original};

struct SoundEffect {
    SoundName sound{};
    double volume = 1;
};

class SequenceMax : public Object {
public:
    static constexpr int BREAK_AND_FREEZE = -1; // a gap that never ends
    static inline int sfxVolume = 1;            // the effect level, 1 to 3

    static void pushActionAndPlay(DisplayObject& object, double seconds, const TweenVars& initialState,
                                  const TweenVars& finalState, SoundEffect sound = {},
                                  Callback<> onComplete = {});

    // Either state may be `{}`. All of them are worked out when the sequence starts, so `by` in a later step
    // counts from there. `onComplete` runs after the step has counted the action, and so after the step's
    // end.
    void pushAction(DisplayObject& object, double seconds, const TweenVars& initialState,
                    const TweenVars& finalState, SoundEffect sound = {}, Callback<> onComplete = {});
    // Closes the step; the next one starts `gap` ticks after it has ended.
    void breakStep(int gap = 0);
    // Shows the initial states ahead of playing. They are only ever applied once.
    void forceAllInitialStates();
    void play();

    int currentStep = 0; // from 0: the one being built, then the one running
    Callback<> onFinishCall;

private:
    struct Action {
        WeakRef<DisplayObject> object;
        double seconds;
        TweenVars initialState;
        TweenVars finalState;
        SoundEffect soundEffect;
        Callback<> completionFunc;
        TweenVars goal{}; // the final state in plain numbers

        void resolve();
    };

    struct Step {
        std::vector<Action> actions;
        std::size_t completedActions = 0;
        int gap = 0;
    };

    Step& openStep();
    void startStep();
    void endAction(const Callback<>& completionFunc);
    void endStep();
    void continueSequence();

    std::vector<Step> steps;
};

} // namespace zorvane
