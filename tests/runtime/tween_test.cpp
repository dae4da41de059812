/*
 * Runs tweens, delayed calls and throws on a clip, tick by tick, and checks values and callbacks
 * at exact moments. Callbacks made by note() append a word to heard, so the string shows which
 * ones ran and in what order. The numbers rest on 60 ticks to the second: 0.1 seconds are 6 ticks.
 */
#include "runtime/runtime_fixture.hpp"
#include "runtime/tween.hpp"

namespace zorvane {
namespace {

class TweenTest : public RuntimeTest {
protected:
    Callback<> note(std::string word) {
        // The word is copied because the parameter is gone by the time the callback runs.
        return [&, word] { heard += word; };
    }

    Clip& clip = stage.add<Clip>();
    std::string heard;
};

TEST_F(TweenTest, WaitsOutItsDelayThenArrivesOnTheExactTick) {
    Tween::to(clip, 0.1, {.x = by(60), .scale = 2, .delay = 0.5, .onComplete = note("done")});
    run(30);
    // Set after the 30 ticks of delay to prove that by(60) counts from the value at the real
    // start: 100 + 60 = 160. Halfway, at tick 3 of 6, three quarters of 60 have been covered,
    // which gives 145.
    clip.x = 100;
    run(3);
    EXPECT_DOUBLE_EQ(clip.x, 145) << "three quarters of the way in half the time";
    run(2);
    EXPECT_EQ(heard, "");
    run(1);
    EXPECT_EQ(heard, "done");
    EXPECT_EQ(clip.x, 160);
    EXPECT_EQ(clip.scaleY, 2);
}

TEST_F(TweenTest, ANewerTweenTakesPropertiesOverAndAnEmptiedOneNeverCompletes) {
    Tween::to(clip, 1, {.x = 100, .y = 100, .onComplete = note("shared ")});
    Tween::to(clip, 1, {.alpha = 0, .onComplete = note("emptied ")});
    run(10);
    // This takes x from the first tween and alpha from the second. The first still has y, so it
    // runs on and completes; the second has nothing left and must end without its callback.
    Tween::to(clip, 0.1, {.x = -5, .alpha = 1});
    run(60);
    EXPECT_EQ(clip.position(), (Point{-5, 100}));
    EXPECT_EQ(clip.alpha, 1);
    EXPECT_EQ(heard, "shared ");
}

TEST_F(TweenTest, RegainingFocusLeavesAPausedGamePaused) {
    Tween::delayedCall(0.1, note("game "));
    Tween::pauseAll();
    // Made after the general pause, so that pause does not hold it and the Focus hold alone does.
    // The game call is under the general pause as well, which is why releasing Focus frees just
    // this one.
    Tween::delayedCall(0.1, note("window "));
    Tween::pauseAll(Tween::Hold::Focus);
    run(30);
    EXPECT_EQ(heard, "");
    Tween::resumeAll(Tween::Hold::Focus);
    run(30);
    EXPECT_EQ(heard, "window ");
    Tween::resumeAll();
    run(30);
    EXPECT_EQ(heard, "window game ");
}

TEST_F(TweenTest, NothingRunsForAnOwnerOrATargetThatIsGone) {
    struct Owner : Clip {
        void finish(std::string* log) { *log += "owner"; }
    };
    Owner& owner = stage.add<Owner>();
    // The target outlives the owner of the callback here, so x still arrives at 1 while finish()
    // must not be called. The next tween is the reverse case, where the target itself goes.
    Tween::to(clip, 0.1, {.x = 1, .onComplete = {&owner, &Owner::finish, &heard}});
    Tween::to(owner, 0.1, {.x = 1, .onComplete = note("target")});
    owner.removeFromParent();
    run(10);
    EXPECT_EQ(clip.x, 1);
    EXPECT_EQ(heard, "");
}

TEST_F(TweenTest, AThrowAlwaysComesToRestWithinItsBounds) {
    const struct {
        // In turn: no speed inside the bounds, a start beyond the maximum that is pulled back to
        // 0, a hard throw at either end, and a speed that is not a number, which must count as no
        // speed.
        double from, velocity, rest;
    } throws[] = {{-200, 0, -200}, {80, 0, 0}, {-200, 9000, 0}, {-200, -9000, -500}, {-200, NAN, -200}};
    for (const auto& [from, velocity, rest] : throws) {
        clip.y = from;
        Tween::throwProperty(clip, Property::Y, {.velocity = velocity, .min = -500, .max = 0});
        while (Tween::isTweening(clip)) {
            run(1);
            // Up to 81 units past either bound are tolerated on the way. A y that is not a number
            // fails both comparisons, so it is caught here too.
            ASSERT_TRUE(clip.y < 81 && clip.y > -581) << velocity;
        }
        EXPECT_EQ(clip.y, rest) << velocity;
    }
}

} // namespace
} // namespace zorvane
