// Properties of display objects moving over seconds of game time.
//
//     Tween::to(window, 0.5, {.y = by(-300), .ease = Ease::ElasticOut, .onComplete = {this,
//     &PopUp::settle}});
//
// A tween reads its start values on its first step after the delay, and there takes its properties over from
// the object's running tweens; one left without any ends without completing. It also ends with its object.
#pragma once

#include "runtime/display_object.hpp"
#include "runtime/ease.hpp"

#include <array>

namespace zorvane {

enum class Property { X, Y, ScaleX, ScaleY, Rotation, Alpha, Width, Height };

inline constexpr std::array ALL_PROPERTIES{Property::X,      Property::Y,        Property::ScaleX,
                                           Property::ScaleY, Property::Rotation, Property::Alpha,
                                           Property::Width,  Property::Height};

double getProperty(const DisplayObject& object, Property property);
void setProperty(DisplayObject& object, Property property, double value);

// Where a property is to go: a plain number, `by(distance)`, or nowhere.
struct TweenValue {
    // `Original` is for sequencers, which replace it before they start the tween.
    enum class Kind { Unset, Absolute, Relative, Original };

    constexpr TweenValue() = default;
    template <class Number>
    requires std::is_arithmetic_v<Number>
    constexpr TweenValue(Number number, Kind kind = Kind::Absolute)
        : kind(kind), amount(static_cast<double>(number)) {}

    Kind kind = Kind::Unset;
    double amount = 0;
};

constexpr TweenValue by(double distance) {
    return {distance, TweenValue::Kind::Relative};
}

struct TweenVars {
    TweenValue x{};
    TweenValue y{};
    TweenValue scale{}; // both axes
    TweenValue scaleX{};
    TweenValue scaleY{};
    TweenValue rotation{};
    TweenValue alpha{};
    TweenValue width{};
    TweenValue height{};
    Ease ease = Ease::QuadOut;
    double delay = 0; // seconds
    Callback<> onComplete{};

    // What is asked of a property, with `scale` standing in for either axis.
    TweenValue get(Property property) const;
    void set(Property property, TweenValue value);
};

// A flick that glides to rest between two bounds.
struct ThrowVars {
    double velocity = 0; // points a second
    double min = 0;
    double max = 0;
    double resistance = 300;  // points a second lost each second
    double minDuration = 0.3; // seconds
    double maxDuration = 0.8;
    double overshootTolerance = 1; // how far it may swing past a bound; 0 for not at all
    Ease ease = Ease::QuadOut;
};

class Tween : public Object {
public:
    // Why tweens stand still. Each reason is lifted on its own, so regaining focus leaves a paused game
    // paused.
    enum class Hold { Game, Focus, Own };

    static Ref<Tween> to(DisplayObject& target, double seconds, const TweenVars& vars);
    static Ref<Tween> delayedCall(double seconds, Callback<> call);
    static Ref<Tween> throwProperty(DisplayObject& target, Property property, const ThrowVars& vars);

    static bool isTweening(const DisplayObject& target);
    static void killTweensOf(const DisplayObject& target);
    static void killAll();
    // Holds the tweens that exist now; later ones run.
    static void pauseAll(Hold reason = Hold::Game);
    static void resumeAll(Hold reason = Hold::Game);
    static void advanceAll();

    void pause(Hold reason = Hold::Own) { holds |= bit(reason); }
    void resume(Hold reason = Hold::Own) { holds &= ~bit(reason); }
    void kill();
    bool isActive() const { return !isOver; }

    Tween(DisplayObject* target, double seconds, const TweenVars& vars);

private:
    struct Track {
        Property property;
        TweenValue goal;
        double from = 0;
        double to = 0;
        double swing = 0; // a throw's detour, which is gone again at the end
    };

    static constexpr unsigned bit(Hold reason) { return 1U << static_cast<unsigned>(reason); }
    void advance();
    void begin();
    void yield(Property property);

    WeakRef<DisplayObject> target;
    bool hasTarget;
    std::vector<Track> tracks;
    double duration; // ticks
    double elapsed;  // ticks; negative during the delay
    Ease ease;
    Callback<> onComplete;
    unsigned holds = 0;
    bool hasBegun = false;
    bool isOver = false;
};

} // namespace zorvane
