/*
 * Feeds raw finger, key and deactivation input to a Stage and compares the events that come out
 * with an expected text. hear() puts listeners on the stage that append type:name to one string,
 * so a comparison checks targets and order together. Input goes in through tap() or
 * stage.handle(), and run() lets ticks pass for effects that build up over time.
 */
#include "runtime/runtime_fixture.hpp"

namespace zorvane {
namespace {

using enum InputEvent::Kind;

// left covers x 0 to 100 and jump x 200 to 300. The data-key values tie them to Key::Left and
// Key::Jump in the key test.
constexpr const char* BUTTONS = R"(
    <g data-name="left" data-key="left"><rect width="100" height="100" fill="#fff"/><text data-name="label" y="50" x="50">L</text></g>
    <g data-name="jump" data-key="jump"><rect x="200" width="100" height="100" fill="#fff"/></g>)";

class InputTest : public RuntimeTest {
protected:
    void hear(std::initializer_list<EventType> types) {
        for (const EventType type : types) {
            stage.addEventListener(type, [&](const Event& event) {
                heard += std::string(event.type) + ':' + event.target->name + ' ';
            });
        }
    }

    std::string heard;
};

TEST_F(InputTest, APressTargetsTheDeepestNamedObjectThatTakesInput) {
    Clip& panel = addClip(BUTTONS);
    panel.name = "panel";
    hear({Event::CLICK});
    tap({50, 45});
    panel.child("left").mouseEnabled = false;
    tap({50, 45});
    panel.child("jump").visible = false;
    tap({250, 50});
    // The cover spans 768 by 1024 and is given no name, so the point that gave click:panel a
    // moment ago must not give it again.
    stage.overlay().add<Clip>(writeSymbol("Cover", R"(<rect width="768" height="1024" fill="#000"/>)"));
    tap({50, 45});
    EXPECT_EQ(heard, "click:left click:panel click: ");
}

TEST_F(InputTest, ASlidingFingerGoesOutAndOverAndDoesNotClick) {
    addClip(BUTTONS);
    hear({Event::TOUCH_BEGIN, Event::TOUCH_OUT, Event::TOUCH_OVER, Event::TOUCH_END, Event::CLICK});
    stage.handle({FingerDown, 3, {50, 50}});
    // x 250 lies inside jump, so this one move must report leaving left before entering jump.
    // Press and release then fall on different buttons, which rules out a click.
    stage.handle({FingerMove, 3, {250, 50}});
    stage.handle({FingerUp, 3, {250, 50}});
    EXPECT_EQ(heard, "touchBegin:left touchOut:left touchOver:jump touchEnd:jump ");
}

TEST_F(InputTest, KeysHoldButtonsTogetherAndLetGoWithTheFocus) {
    addClip(BUTTONS);
    hear({Event::TOUCH_BEGIN, Event::TOUCH_END, Event::CLICK});
    double tilt = 0;
    stage.addEventListener(Event::ACCELEROMETER, [&](const Event& event) { tilt = event.acceleration.x; });
    stage.handle({.kind = KeyDown, .key = Key::Left});
    stage.handle({.kind = KeyDown, .key = Key::Jump});
    run(2);
    // The tilt after two ticks is kept to show that a held key builds it up gradually: 30 ticks
    // later it must be more than three times as large.
    const double nudge = tilt;
    run(30);
    EXPECT_GT(nudge, 0);
    EXPECT_GT(tilt, 3 * nudge);

    // Losing the focus ends both presses, the latest first, and without clicks. The KeyUp that
    // follows finds nothing held and must not add a second touchEnd.
    stage.handle({Deactivate});
    stage.handle({.kind = KeyUp, .key = Key::Left});
    run(60);
    EXPECT_EQ(heard, "touchBegin:left touchBegin:jump touchEnd:jump touchEnd:left ");
    EXPECT_NEAR(tilt, 0, 1e-3);
}

TEST_F(InputTest, AClipMayRemoveItselfInItsOwnHandler) {
    struct Window : Clip {
        Window(const std::string& symbol, std::string& log) : Clip(symbol), log(log) {
            addEventListener(Event::CLICK, {this, &Window::close});
            addEventListener(Event::ENTER_FRAME, {this, &Window::update});
        }
        void close() {
            // The clip leaves the stage first and then still uses its child and its log, so it has
            // to stay alive until its handler returns.
            removeFromParent();
            log += "closed:" + child("left").name + ' ';
        }
        void update() { log += "tick "; }
        std::string& log;
    };
    const int before = DisplayObject::liveCount();
    stage.add<Window>(writeSymbol("Window", BUTTONS), heard);
    hear({Event::CLICK});
    tap({50, 50});
    run(1);
    // The stage still hears the click after the window has gone, and the missing "tick " shows
    // that a removed clip gets no further frames.
    EXPECT_EQ(heard, "closed:left click:left ");
    EXPECT_EQ(DisplayObject::liveCount(), before);
}

} // namespace
} // namespace zorvane
