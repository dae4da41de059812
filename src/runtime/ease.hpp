// The curves along which things move.
#pragma once

namespace zorvane {

// "Strong" is quintic.
enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    SineOut,
    SineInOut,
    StrongOut,
    BackOut,
    BounceOut,
    ElasticOut
};

// How much of the way is done at `progress`, from 0 to 1, of the time.
double applyEase(Ease ease, double progress);

} // namespace zorvane
