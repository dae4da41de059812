// Plays sound effects, and remembers one playing of each so that it can be stopped by name.
#pragma once

#include "runtime/callback.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane::DynSound {

inline bool canPlaySound = true;

// Plays at twice the given volume, so 0.5 is the level of the recording. False when nothing plays.
bool createSound(SoundName name, double volume = 1, Callback<> onComplete = {});
// An effect started while the same one was playing is not remembered, and runs to its end.
void stopSound(SoundName name);
void stopAllSounds(SoundName except = {});
bool IsPlaying(SoundName name);

} // namespace zorvane::DynSound
