/*
 * Plays steps of tweens one after another, counting completions to know when a step is over.
 * `play` first resolves every action of every step, then starts step 0; each tween reports to
 * `endAction`, and the last one of a step leads through `endStep` to the next step, at once or
 * after a wait. The callbacks given to tweens and waiters hold the sequence, which keeps it alive
 * between steps.
 */
#include "toolkit/sequence_max.hpp"

#include "toolkit/dyn_sound.hpp"
#include "toolkit/waiter.hpp"

namespace zorvane {

using Kind = TweenValue::Kind;

void SequenceMax::pushActionAndPlay(DisplayObject& object, double seconds, const TweenVars& initialState,
                                    const TweenVars& finalState, SoundEffect sound, Callback<> onComplete) {
    const auto sequence = make<SequenceMax>();
    sequence->pushAction(object, seconds, initialState, finalState, sound, std::move(onComplete));
    sequence->play();
}

void SequenceMax::pushAction(DisplayObject& object, double seconds, const TweenVars& initialState,
                             const TweenVars& finalState, SoundEffect sound, Callback<> onComplete) {
    openStep().actions.push_back({&object, seconds, initialState, finalState, sound, std::move(onComplete)});
}

void SequenceMax::breakStep(int gap) {
    // The gap belongs to the step being closed. A break after the last action leaves an empty step
    // at the end, which merely delays `onFinishCall` by the gap.
    openStep().gap = gap;
    steps.emplace_back();
    ++currentStep;
}

SequenceMax::Step& SequenceMax::openStep() {
    return steps.empty() ? steps.emplace_back() : steps.back();
}

// Takes an action's states from the object as it stands. With y at 300, a start of `by(-10)` and
// an end of `ORIGINAL_VALUE`, the end becomes 300 and the object jumps to 290. The current value
// must be read before the start is applied, or the original would be lost.
void SequenceMax::Action::resolve() {
    if (!object) {
        return;
    }
    for (const Property property : ALL_PROPERTIES) {
        const double current = getProperty(*object, property);
        if (finalState.get(property).kind == Kind::Original) {
            finalState.set(property, current);
        }
        if (const TweenValue start = initialState.get(property); start.kind != Kind::Unset) {
            setProperty(*object, property, start.amount + (start.kind == Kind::Relative ? current : 0));
        }
    }
    // Cleared so that a second call, as when `play` follows `forceAllInitialStates`, does not
    // shift the object again.
    initialState = {};

    goal = finalState;
    for (const Property property : ALL_PROPERTIES) {
        if (const TweenValue end = finalState.get(property); end.kind == Kind::Relative) {
            // Counts from the initial state just applied, not from where an earlier step will end:
            // two steps of `by(50)` on an object at y 100 both aim at 150.
            goal.set(property, getProperty(*object, property) + end.amount);
        }
    }
}

void SequenceMax::forceAllInitialStates() {
    for (Step& step : steps) {
        std::ranges::for_each(step.actions, &Action::resolve);
    }
}

void SequenceMax::play() {
    if (!steps.empty()) {
        forceAllInitialStates();
        currentStep = 0;
        startStep();
    }
}

void SequenceMax::startStep() {
    if (steps[currentStep].actions.empty()) {
        endStep();
        return;
    }
    for (const Action& action : steps[currentStep].actions) {
        if (action.object) {
            TweenVars vars = action.goal;
            // Replaces any `onComplete` within the final state, so a caller's function has to come
            // in as the action's own.
            vars.onComplete = Callback<>(this, &SequenceMax::endAction, action.completionFunc).keepingOwner();
            Tween::to(*action.object, action.seconds, vars);
            DynSound::createSound(action.soundEffect.sound,
                                  action.soundEffect.volume / (2 * sfxVolume * sfxVolume));
        }
    }
}

void SequenceMax::endAction(const Callback<>& completionFunc) {
    if (!steps.empty() && ++steps[currentStep].completedActions == steps[currentStep].actions.size()) {
        endStep();
    }
    completionFunc();
}

void SequenceMax::endStep() {
    const int gap = steps[currentStep].gap;
    if (currentStep + 1 == std::ssize(steps)) {
        // Emptied before the call, so that the handler can fill the sequence and play it again.
        // The last step's own gap is not used.
        steps.clear();
        onFinishCall();
    } else if (gap > 0) {
        Waiter::after(gap, Callback<>(this, &SequenceMax::continueSequence).keepingOwner());
    } else if (gap == 0) {
        // A negative gap matches neither branch, so the sequence stops here without calling
        // `onFinishCall`.
        continueSequence();
    }
}

void SequenceMax::continueSequence() {
    ++currentStep;
    startStep();
}

} // namespace zorvane
