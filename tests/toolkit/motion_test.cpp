/*
 * Steps the toolkit's animations, sequences, sounds and screen fades tick by tick and checks where
 * they stand at chosen ticks. StageFixture supplies the stage, the clock behind run, and the log
 * to which note callbacks add their text in order. A second is 60 ticks, so a duration of 0.1
 * takes 6. Several features keep state outside the test's own objects, such as running feedback,
 * fades and volume, so the order of calls within a test matters.
 */
#include "platform/audio.hpp"
#include "platform/device.hpp"
#include "toolkit/dyn_sound.hpp"
#include "toolkit/dyn_transition.hpp"
#include "toolkit/feedback.hpp"
#include "toolkit/looping_move.hpp"
#include "toolkit/motion_loop.hpp"
#include "toolkit/sequence.hpp"
#include "toolkit/sequence_max.hpp"
#include "toolkit/stage_fixture.hpp"

namespace zorvane {
namespace {

using testing::ElementsAre;

struct Motions : StageFixture {
    Clip& box = addBox(stage, "box", {300, 500, 50, 50});
};

TEST_F(Motions, ASequenceWorksItsStatesOutOnceAndRunsStepByStep) {
    auto sequence = make<SequenceMax>();
    sequence->pushAction(box, 0.1, {.y = by(-10), .alpha = 0}, {.y = ORIGINAL_VALUE, .alpha = 1});
    sequence->pushAction(box, 0.3, {}, {.x = by(-200)}, {}, note("slowest"));
    sequence->breakStep(12);
    // The offset counts from the x of 300 the box had before the sequence ran, not from the 100
    // where the first step leaves it, so the box ends at 350.
    sequence->pushAction(box, 0.1, {}, {.x = by(50)}, {}, note("last"));
    sequence->onFinishCall = note("finished");
    sequence->forceAllInitialStates();
    sequence->play();
    // Gives up the test's own reference, so the sequence has to keep itself alive while it plays
    // and let go at the end.
    const WeakRef<SequenceMax> playing = std::exchange(sequence, {});
    EXPECT_EQ(box.position(), (Point{300, 490}));

    // The first step lasts as long as its longest action, 0.3 seconds or 18 ticks. Another 11
    // ticks stay inside the break of 12, so the second step has not moved the box yet.
    run(18 + 11);
    EXPECT_EQ(box.position(), (Point{100, 500}));
    run(8);
    EXPECT_EQ(box.x, 350);
    // The finish call comes before the last action's own callback.
    EXPECT_THAT(log, ElementsAre("slowest", "finished", "last"));
    EXPECT_FALSE(playing);
}

TEST_F(Motions, AHaltedSequenceNeverFinishesAndIsFreed) {
    const auto play = [&](DisplayObject& object, int gap) -> WeakRef<SequenceMax> {
        const auto sequence = make<SequenceMax>();
        sequence->pushAction(object, 0.1, {}, {});
        sequence->breakStep(gap);
        sequence->pushAction(object, 0.1, {}, {.x = 1});
        sequence->onFinishCall = note("finished");
        sequence->play();
        // The strong reference ends with this function, so what is returned shows whether anything
        // else still holds the sequence.
        return sequence;
    };
    const auto killed = play(box, 0);
    Tween::killAll();
    const auto frozen = play(box, SequenceMax::BREAK_AND_FREEZE);
    Clip& doomed = stage.add<Clip>();
    // The step takes 6 ticks and the gap 20, so after 10 ticks the object is removed while the
    // sequence waits between its steps.
    const auto orphaned = play(doomed, 20);
    run(10);
    doomed.removeFromParent();
    run(60);
    EXPECT_THAT(log, ElementsAre());
    EXPECT_FALSE(killed || frozen || orphaned);
}

TEST_F(Motions, ACueListAdvancesAStampAtATime) {
    const auto cues = make<Sequence>();
    // The completed move is what starts stamp 2. Nothing in stamp 2 calls next, so the list rests
    // there until finish.
    cues->addStep(1, box, 0.1, {.x = 0, .onComplete = cues->next()});
    cues->addFunction(2, note("2"));
    cues->addStep(3, box, 0.1, {.x = 99});
    cues->addFunction(3, note("3"));
    cues->addSoundEffect(3, SND_HIT, 1);
    cues->play();
    run(30);
    EXPECT_THAT(log, ElementsAre("2"));
    // Runs the functions still to come but not the moves or sounds: 3 is logged while x stays 0
    // instead of 99 and the hit is silent.
    cues->finish();
    run(30);
    EXPECT_THAT(log, ElementsAre("2", "3"));
    EXPECT_EQ(box.x, 0);
    EXPECT_FALSE(DynSound::IsPlaying(SND_HIT));
}

TEST_F(Motions, EffectsFollowTheLevelAndOnlyTheFirstOfANameIsStopped) {
    SequenceMax::sfxVolume = 2;
    SequenceMax::pushActionAndPlay(box, 0.1, {}, {}, {SND_TURBO, 1});
    SequenceMax::sfxVolume = 1;
    DynSound::createSound(SND_TURBO, 0.5, note("ended"));
    // The later effect is listed first. It plays at 0.25, while the one started at level 2 keeps
    // its 1 after the level drops: a change of level does not reach effects already running.
    EXPECT_THAT(Audio::playingEffects(),
                ElementsAre(Audio::Playing{"SNDTurbo", 0.25}, Audio::Playing{"SNDTurbo", 1}));
    DynSound::stopSound(SND_TURBO);
    EXPECT_THAT(Audio::playingEffects(), ElementsAre(Audio::Playing{"SNDTurbo", 1}));

    DynSound::createSound(SND_HIT);
    EXPECT_TRUE(DynSound::IsPlaying(SND_HIT));
    run(600);
    Audio::deliverNotices();
    EXPECT_FALSE(DynSound::IsPlaying(SND_HIT));
    EXPECT_THAT(log, ElementsAre("ended"));
}

TEST_F(Motions, PressFeedbackNeitherSticksNorLeavesAThingSmaller) {
    Feedback::playFeedback(box, Feedback::PRESS, true, 0.3);
    // With true as third argument a press is ignored while feedback runs, so the scale stays at
    // 0.7 and does not become 0.4.
    Feedback::playFeedback(box, Feedback::PRESS, true, 0.6);
    EXPECT_DOUBLE_EQ(box.scaleX, 0.7);
    run(15);
    const double returning = box.scaleX;
    Feedback::playFeedback(box);
    // The new press shrinks from the current scale, but afterwards the box returns to its full 1
    // and not to the scale it was caught at.
    EXPECT_DOUBLE_EQ(box.scaleX, returning - 0.5);
    run(31);
    EXPECT_EQ(box.scaleY, 1);
    EXPECT_FALSE(Feedback::isPerforming());

    // The first feedback to end ends the running state, whichever began last.
    Clip& other = addBox(stage, "other", {0, 0, 50, 50});
    Feedback::playFeedback(box, Feedback::PRESS, false, 0.5, 0.1);
    Feedback::playFeedback(other);
    run(7);
    EXPECT_FALSE(Feedback::isPerforming());
    Feedback::playFeedback(box, Feedback::PRESS, true);
    EXPECT_DOUBLE_EQ(box.scaleX, 0.5);

    Feedback::playFeedback(box);
    Tween::killAll();
    // The killed feedback cannot end by itself. Were the state to stay set, presses that wait for
    // it would be turned away from then on.
    EXPECT_FALSE(Feedback::isPerforming());
}

TEST_F(Motions, LoopsTurnAtTheirEnds) {
    const auto walk = make<LoopingMove>(100, 600, 0, 0, box, 1);
    walk->play(true, false);
    run(60);
    EXPECT_EQ(box.position(), (Point{600, 500}));
    run(60);
    EXPECT_EQ(box.x, 100);
    EXPECT_EQ(box.scaleX, -1);

    const auto pulse = make<MotionLoop>(box, 5, Property::ScaleY, 1, 0.05);
    for (int tick = 0; tick < 43; ++tick) {
        run(1);
        // The swing is 0.05 to either side of 1; the rest of the bound is tolerance.
        ASSERT_NEAR(box.scaleY, 1, 0.0601);
    }
    pulse->stopWithoutMotion();
    run(1);
    EXPECT_EQ(box.scaleY, 1);
}

TEST_F(Motions, AFadeCoversTheWholeScreenAndWhatIsAddedUnderIt) {
    // The screen is 200 taller than the usual 1024, and the extra height lies above zero, so the
    // cover has to start at -200. The device is shared, which is why the height is put back at the
    // end.
    Device::current().screenHeight = 1224;
    DynTransition::performFadingTransition(
        stage, 1,
        [&parent = stage] {
            addBox(parent, "new", {0, -200, 768, 1224});
        },
        note("clear"));
    // Half of the 60 ticks and one more, so the screen is covered and the new box has been added.
    // The cover must still be the last child, in front of it.
    run(31);
    EXPECT_EQ(stage.children().back()->bounds(), (Rect{0, -200, 768, 1224}));
    EXPECT_NE(stage.targetAt({10, 10}).name, "new");
    EXPECT_TRUE(DynTransition::isPerforming());
    run(30);
    EXPECT_THAT(log, ElementsAre("clear"));
    EXPECT_EQ(stage.targetAt({10, 10}).name, "new");
    Device::current().screenHeight = 1024;
}

TEST_F(Motions, FadesThatOverlapOrLoseTheirParentLeaveNothingBehind) {
    DynTransition::performFadingTransition(stage, 1, note("first"), {});
    run(10);
    DynTransition::performFadingTransition(stage, 1, note("second"), {});
    DynTransition::performFadingTransitionWithoutInitialTween(box, 0.5, note("never"));
    box.removeFromParent();
    // At tick 65 the first fade is over, but the second began at tick 10 and runs to 70, so one
    // ending must not clear the state for both.
    run(55);
    EXPECT_TRUE(DynTransition::isPerforming());
    run(10);
    EXPECT_THAT(log, ElementsAre("first", "second"));
    EXPECT_FALSE(DynTransition::isPerforming());
    EXPECT_EQ(stage.numChildren(), 0);
}

} // namespace
} // namespace zorvane
