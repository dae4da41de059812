/*
 * Turns elapsed time into distance covered with one formula per curve, keeping no state between
 * calls. Both ends are pinned to exactly 0 and 1 before a curve is chosen. In between, BackOut and
 * ElasticOut rise above 1, so a caller cannot take 1 as the upper limit.
 */
#include "runtime/ease.hpp"

#include <cmath>
#include <numbers>

namespace zorvane {

namespace {

double square(double value) {
    return value * value;
}

// A fall and three ever smaller hops, all under the same gravity.
double bounceOut(double t) {
    // The scaling puts the landings at 1, 2 and 2.5. For t = 0.5, time is 1.375, in the first hop,
    // and the result is 0.015625 + 0.75 = 0.765625.
    const double time = t * 2.75;
    if (time < 1) {
        return square(time);
    }
    if (time < 2) {
        return square(time - 1.5) + 0.75;
    }
    return time < 2.5 ? square(time - 2.25) + 0.9375 : square(time - 2.625) + 0.984375;
}

} // namespace

double applyEase(Ease ease, double t) {
    using std::numbers::pi;
    constexpr double BACK_OVERSHOOT = 1.70158; // a tenth past the goal
    constexpr double ELASTIC_PERIOD = 0.3;

    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::QuadIn:
        return square(t);
    case Ease::QuadOut:
        return 1 - square(1 - t);
    case Ease::QuadInOut:
        return t < 0.5 ? 2 * square(t) : 1 - 2 * square(1 - t);
    case Ease::SineOut:
        return std::sin(t * pi / 2);
    case Ease::SineInOut:
        return (1 - std::cos(t * pi)) / 2;
    case Ease::StrongOut:
        return 1 - std::pow(1 - t, 5);
    case Ease::BackOut:
        return 1 + square(t - 1) * ((BACK_OVERSHOOT + 1) * (t - 1) + BACK_OVERSHOOT);
    case Ease::BounceOut:
        return bounceOut(t);
    case Ease::ElasticOut:
        // At t = 0.15 the cosine is -1, which gives about 1.35, the first overshoot.
        return 1 - std::exp2(-10 * t) * std::cos(t * 2 * pi / ELASTIC_PERIOD);
    }
    return t;
}

} // namespace zorvane
