/*
 * Checks when listeners, waits, loops and counters run, and that they let go of the clips they
 * serve. Time passes only through `run`, so the results are exact to the tick. Weak references
 * show whether an object has gone, `DynEvent::count` whether a listener is left, and the fixture's
 * `log` the order in which callbacks came.
 */
#include "toolkit/motion_loop.hpp"
#include "toolkit/number_updater.hpp"
#include "toolkit/stage_fixture.hpp"
#include "toolkit/waiter.hpp"

namespace zorvane {
namespace {

using testing::ElementsAre;
using Listeners = StageFixture;

struct Probe : Clip {
    void hear() { ++heard; }
    // Gives up its place on the stage and its listeners while one of them is still running, so the
    // call itself has to keep the clip alive until it returns.
    void leave() {
        removeFromParent();
        DynEvent::stopAllEventListeners();
        ++heard; // the sanitizers object if it is freed by now
    }

    int heard = 0;
};

TEST_F(Listeners, AreToldApartByContextAndNeverDoubled) {
    Probe& probe = stage.add<Probe>();
    const Listener hear{&probe, &Probe::hear};
    DynEvent::addEventListener(probe, Event::ENTER_FRAME, hear, "a");
    DynEvent::addEventListener(probe, Event::ENTER_FRAME, hear, "a");
    // Another context does not match, so neither this nor the next line may remove the listener.
    DynEvent::removeEventListener(probe, Event::ENTER_FRAME, hear, "b");
    DynEvent::stopAllContextEventListeners("b");
    run(1);
    EXPECT_EQ(probe.heard, 1);

    DynEvent::stopAllContextEventListeners("a");
    run(1);
    EXPECT_EQ(probe.heard, 1);
    EXPECT_EQ(DynEvent::count(), 0);
}

TEST_F(Listeners, APauseHoldsTheOldOnesOnly) {
    Waiter::after(3, note("old"));
    Probe& probe = stage.add<Probe>();
    DynEvent::pauseAllEventListeners();
    DynEvent::addEventListener(probe, Event::ENTER_FRAME, {&probe, &Probe::hear});
    run(5);
    DynEvent::unpauseAllEventListeners();
    run(2);
    // Added after the pause, the probe hears all 5 + 2 frames. The old wait has counted just the
    // last 2 of its 3 ticks, so it ends on the next one.
    EXPECT_EQ(probe.heard, 7);
    EXPECT_THAT(log, ElementsAre());
    run(1);
    EXPECT_THAT(log, ElementsAre("old"));
}

TEST_F(Listeners, AClipMayRemoveItselfInItsOwnHandler) {
    const WeakRef<Probe> probe = &stage.add<Probe>();
    addBox(*probe, "button", {0, 0, 50, 50});
    DynEvent::addEventListener(*probe, Event::MOUSE_DOWN, {probe.get(), &Probe::leave});
    tap({10, 10});
    EXPECT_FALSE(probe);
}

TEST_F(Listeners, NothingLeftRunningKeepsItsOwnerOrOutlivesIt) {
    const WeakRef<Probe> probe = &stage.add<Probe>();
    DynEvent::addEventListener(stage, Event::ENTER_FRAME, {probe.get(), &Probe::hear});
    // No click comes in this test, so this cannot be what clears the rest: the listener has to go
    // with the probe it is on.
    DynEvent::addEventListener(*probe, Event::CLICK, &DynEvent::stopAllEventListeners);
    const WeakRef<Waiter> wait = Waiter::after(2, {probe.get(), &Probe::hear});
    const WeakRef<MotionLoop> pulse = make<MotionLoop>(*probe, 5, Property::ScaleX, 1, 0.05);
    NumberUpdater::start(2, probe->add<TextField>(TextStyle{}, ""));

    probe->removeFromParent();
    // Gone at once, before another frame: nothing started above holds a strong reference to it.
    EXPECT_FALSE(probe);
    run(3);
    EXPECT_FALSE(wait);
    EXPECT_FALSE(pulse);
    EXPECT_EQ(DynEvent::count(), 0);
}

TEST_F(Listeners, AWaitEndsOnItsTickUnlessGatedCancelledOrStopped) {
    const WeakRef<Waiter> dropped = Waiter::after(1, note("dropped"));
    DynEvent::stopAllEventListeners();
    EXPECT_FALSE(dropped);

    const auto gate = make<Waiter::Gate>();
    Waiter::after(0, note("0"));
    Waiter::after(30, note("30"));
    Waiter::after(2, note("gated"), gate);
    Waiter::after(5, note("cancelled"))->breakApart();
    // Even a wait of 0 does not call back at once, but on a later tick.
    EXPECT_THAT(log, ElementsAre());
    run(29);
    EXPECT_THAT(log, ElementsAre("0"));
    gate->value = true;
    run(1);
    // The gated wait was due at tick 2. Opening the gate does not release it on the very next
    // tick; it follows within the 60 after.
    EXPECT_THAT(log, ElementsAre("0", "30"));
    run(60);
    EXPECT_THAT(log, ElementsAre("0", "30", "gated"));
}

TEST_F(Listeners, CountersStepToTheirTargetAndFinishATickLater) {
    TextField& field = stage.add<TextField>(TextStyle{}, "");
    NumberUpdater::start(100, field, note("up"));
    InGameScore& digits = stage.add<InGameScore>();
    CustomNumberUpdater::start(1000, 250, digits, note("down"));
    // The steps are 6 and 38. Up to 100 takes 17 ticks, 16 * 6 = 96 and then a shorter step; from
    // 1000 down to 250 takes 20, as 19 * 38 = 722 leaves 28.
    run(1);
    EXPECT_EQ(field.text(), "6");
    EXPECT_EQ(digits.score, 962);
    run(16);
    EXPECT_EQ(field.text(), "100");
    // Tick 17 shows the target, but the callback waits for tick 18. The other counter arrives at
    // tick 20 and calls back at 21, the last one run here.
    EXPECT_THAT(log, ElementsAre());
    run(4);
    EXPECT_EQ(digits.score, 250);
    EXPECT_THAT(log, ElementsAre("up", "down"));
}

} // namespace
} // namespace zorvane
