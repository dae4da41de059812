/*
 * Counts a stamp up by one on each advance and starts the tweens and cues filed under it. Cues are
 * kept after they have run, but the counter never goes back, so each stamp has one turn.
 */
#include "toolkit/sequence.hpp"

#include "toolkit/dyn_sound.hpp"

namespace zorvane {

void Sequence::addStep(int stamp, DisplayObject& object, double seconds, const TweenVars& vars) {
    steps.push_back({stamp, &object, seconds, vars});
}

void Sequence::addFunction(int stamp, Callback<> function) {
    timeStampFunctions.push_back({stamp, std::move(function), false});
}

void Sequence::addSoundEffect(int stamp, SoundName sound, double volume) {
    timeStampFunctions.push_back({stamp, [sound, volume] { DynSound::createSound(sound, volume); }, true});
}

void Sequence::play() {
    advance(true);
}

void Sequence::finish() {
    steps.clear();
    advance(false);
}

void Sequence::advance(bool withSounds) {
    // Kept in a local, so that a cue which calls `play` itself does not change which cues this
    // pass still runs.
    const int stamp = ++currentTimeStamp;
    for (const Step& step : steps) {
        // A step whose object is gone starts no tween, so a `next` waiting on its completion is
        // not reached.
        if (step.stamp == stamp && step.object) {
            Tween::to(*step.object, step.seconds, step.vars);
        }
    }
    // A copy, since a call may file more cues or drop the sequence.
    for (const Cue& cue : std::vector(timeStampFunctions)) {
        if (cue.stamp == stamp && (withSounds || !cue.isSound)) {
            cue.call();
        }
    }
}

} // namespace zorvane
