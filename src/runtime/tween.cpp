/*
 * Moves properties of display objects tick by tick, from one shared list that holds tweens, throws
 * and delayed calls alike. `advanceAll` walks it: a tween waits out its delay, reads its start
 * values in `begin`, then writes its properties until its duration is up. Killing only marks a
 * tween as over; `advanceAll` alone takes entries out, after its walk, so a callback may start or
 * kill tweens meanwhile.
 */
#include "runtime/tween.hpp"

#include "platform/clock.hpp"

#include <algorithm>

namespace zorvane {

namespace {

constexpr double TICK_TOLERANCE = 1e-6; // so that 0.1 s is six ticks and not a hair more
constexpr double MAX_SWING = 240;       // points; a throw at a bound swings a quarter of this past it

// Both tables are indexed by the number of a `Property`, so their order must follow that enum. The
// second stops at `Alpha`, since width and height go through methods.
constexpr TweenValue TweenVars::*VALUES[] = {&TweenVars::x,      &TweenVars::y,        &TweenVars::scaleX,
                                             &TweenVars::scaleY, &TweenVars::rotation, &TweenVars::alpha,
                                             &TweenVars::width,  &TweenVars::height};
constexpr double DisplayObject::*FIELDS[] = {&DisplayObject::x,        &DisplayObject::y,
                                             &DisplayObject::scaleX,   &DisplayObject::scaleY,
                                             &DisplayObject::rotation, &DisplayObject::alpha};

std::vector<Ref<Tween>> tweens; // oldest first

} // namespace

double getProperty(const DisplayObject& object, Property property) {
    return property == Property::Width    ? object.width()
           : property == Property::Height ? object.height()
                                          : object.*FIELDS[static_cast<int>(property)];
}

void setProperty(DisplayObject& object, Property property, double value) {
    if (property == Property::Width) {
        object.setWidth(value);
    } else if (property == Property::Height) {
        object.setHeight(value);
    } else {
        object.*FIELDS[static_cast<int>(property)] = value;
    }
}

// An axis's own value wins over `scale`: with scale 2 and scaleX 3, x goes to 3 and y to 2.
TweenValue TweenVars::get(Property property) const {
    const TweenValue own = this->*VALUES[static_cast<int>(property)];
    const bool isScale = property == Property::ScaleX || property == Property::ScaleY;
    return isScale && own.kind == TweenValue::Kind::Unset ? scale : own;
}

void TweenVars::set(Property property, TweenValue value) {
    this->*VALUES[static_cast<int>(property)] = value;
}

// A delay is a negative start: 0.5 s at 60 ticks a second begins at -30. Only absolute and
// relative goals get a track; the other kinds leave their property alone.
Tween::Tween(DisplayObject* target, double seconds, const TweenVars& vars)
    : target(target), hasTarget(target != nullptr), duration(seconds * TICKS_PER_SECOND),
      elapsed(-vars.delay * TICKS_PER_SECOND), ease(vars.ease), onComplete(vars.onComplete) {
    for (const Property property : ALL_PROPERTIES) {
        const TweenValue goal = vars.get(property);
        if (goal.kind == TweenValue::Kind::Absolute || goal.kind == TweenValue::Kind::Relative) {
            tracks.push_back({property, goal});
        }
    }
}

Ref<Tween> Tween::to(DisplayObject& target, double seconds, const TweenVars& vars) {
    return tweens.emplace_back(make<Tween>(&target, seconds, vars));
}

// Without a target there are no tracks, so the steps that dereference the target are never
// reached.
Ref<Tween> Tween::delayedCall(double seconds, Callback<> call) {
    return tweens.emplace_back(make<Tween>(nullptr, seconds, TweenVars{.onComplete = std::move(call)}));
}

// Glides from the finger's speed to rest at a goal within the bounds. Travel that the goal cuts
// off becomes swing, a curve on top of the straight path. From 0 with a free glide of 120 and a
// bound at 50, room is 50, reach 120 and swing 70; halfway through the ease that adds 70 / 4 =
// 17.5 to the 25 of the straight path.
Ref<Tween> Tween::throwProperty(DisplayObject& target, Property property, const ThrowVars& vars) {
    constexpr double INSTANT = 0.01;
    const double velocity = std::isfinite(vars.velocity) ? vars.velocity : 0;
    const double from = getProperty(target, property);
    double seconds = std::clamp(std::abs(velocity) / vars.resistance, vars.minDuration, vars.maxDuration);

    // How far the ease carries a glide that sets out at the finger's speed.
    const double freeGlide = velocity * seconds * INSTANT / applyEase(vars.ease, INSTANT);
    // A `min` above `max` is lowered to it, because `std::clamp` needs ordered bounds.
    const double goal = std::clamp(from + freeGlide, std::min(vars.min, vars.max), vars.max);
    // Zero when the goal lies behind the movement, as when the object is already past the bound it
    // is thrown at; then the whole reach is swing.
    const double room = velocity * (goal - from) > 0 ? std::abs(goal - from) : 0;
    // Twice the room is the longest reach that does not pass the goal: swing then equals room, and
    // the path d + d(1 - d) peaks just at d = 1. Only the tolerance allows more.
    const double reach = std::min(std::abs(freeGlide), 2 * room + MAX_SWING * vars.overshootTolerance);
    // A shorter reach takes proportionally less time, which keeps the starting speed unless
    // `minDuration` steps in. At zero velocity both sides are 0, so nothing is divided by zero.
    if (reach < std::abs(freeGlide)) {
        seconds = std::max(vars.minDuration, seconds * reach / std::abs(freeGlide));
    }

    TweenVars glide{.ease = vars.ease};
    glide.set(property, goal);
    Ref<Tween> tween = to(target, seconds, glide);
    // Exactly one property was set, so the front track exists and is the thrown one.
    tween->tracks.front().swing = std::copysign(reach - room, velocity);
    return tween;
}

bool Tween::isTweening(const DisplayObject& target) {
    return std::ranges::any_of(
        tweens, [&](const auto& each) { return !each->isOver && each->target.get() == &target; });
}

void Tween::killTweensOf(const DisplayObject& target) {
    const Reprieve whileWalking;
    for (const auto& each : tweens) {
        if (each->target.get() == &target) {
            each->kill();
        }
    }
}

void Tween::killAll() {
    const Reprieve whileWalking;
    for (const auto& each : tweens) {
        each->kill();
    }
}

void Tween::pauseAll(Hold reason) {
    for (const auto& each : tweens) {
        each->pause(reason);
    }
}

void Tween::resumeAll(Hold reason) {
    for (const auto& each : tweens) {
        each->resume(reason);
    }
}

// Goes by index because a callback may append to the vector and move its elements, which would
// break iterators.
void Tween::advanceAll() {
    const Reprieve untilAdvanced;
    // Tweens started on the way join the end of the list and take their first step in the next tick.
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
        tweens[i]->advance();
    }
    std::erase_if(tweens, [](const auto& each) { return each->isOver; });
}

void Tween::kill() {
    isOver = true;
    onComplete = nullptr;
}

void Tween::advance() {
    if (hasTarget && !target) {
        kill();
    }
    // The order matters: a held tween stops here before `elapsed` is raised, so holds freeze the
    // delay as well.
    if (isOver || holds != 0 || ++elapsed < TICK_TOLERANCE) {
        return;
    }
    if (!std::exchange(hasBegun, true)) {
        begin();
    }
    // A duration of zero is done on its first step and never reaches the division.
    const bool isDone = elapsed >= duration - TICK_TOLERANCE;
    const double done = isDone ? 1 : applyEase(ease, elapsed / duration);
    for (const Track& track : tracks) {
        // The swing term is zero at both ends, so the last step lands exactly on `to`.
        setProperty(*target, track.property,
                    std::lerp(track.from, track.to, done) + track.swing * done * (1 - done));
    }
    if (isDone) {
        // Copied first because `kill` clears the callback, and killed first so that the callback
        // already finds this tween inactive.
        const Callback<> finish = onComplete;
        kill();
        finish();
    }
}

// Relative goals count from the value read here: `by(-300)` from 500 ends at 200. Tweens still in
// their delay keep their tracks, and take the property over when they begin themselves.
void Tween::begin() {
    for (Track& track : tracks) {
        track.from = getProperty(*target, track.property);
        track.to = track.goal.amount + (track.goal.kind == TweenValue::Kind::Relative ? track.from : 0);
        for (const auto& other : tweens) {
            if (other != this && other->hasBegun && !other->isOver && other->target == target) {
                other->yield(track.property);
            }
        }
    }
}

// A tween that had no such track is left running, even one with no tracks at all that only waits
// to call `onComplete`.
void Tween::yield(Property property) {
    if (std::erase_if(tracks, [&](const Track& track) { return track.property == property; }) > 0 &&
        tracks.empty()) {
        kill();
    }
}

} // namespace zorvane
