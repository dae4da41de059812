// A cue list: tweens, calls and sounds filed under stamps, of which each `play` starts the next.
//
//     sequence->addStep(1, playBtn, 0.2, {.y = by(-500), .onComplete = sequence->next()});
//
// Unlike a `SequenceMax`, it runs only while its owner keeps it.
#pragma once

#include "runtime/tween.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {

class Sequence : public Object {
public:
    void addStep(int stamp, DisplayObject& object, double seconds, const TweenVars& vars);
    void addFunction(int stamp, Callback<> function);
    void addSoundEffect(int stamp, SoundName sound, double volume);

    // The first call starts stamp 1.
    void play();
    // `play`, for the completion of a tween.
    Callback<> next() { return {this, &Sequence::play}; }
    // Drops the tweens not yet started and only calls the next stamp's functions.
    void finish();

private:
    struct Step {
        int stamp;
        WeakRef<DisplayObject> object;
        double seconds;
        TweenVars vars;
    };

    struct Cue {
        int stamp;
        Callback<> call;
        bool isSound;
    };

    void advance(bool withSounds);

    std::vector<Step> steps;
    std::vector<Cue> timeStampFunctions;
    int currentTimeStamp = 0;
};

} // namespace zorvane
