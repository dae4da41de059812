// An empty stage, with a clock and a finger.
#pragma once

#include "runtime/clip.hpp"
#include "runtime/shape.hpp"
#include "runtime/stage.hpp"
#include "toolkit/dyn_event.hpp"

#include <gmock/gmock.h>

namespace zorvane {

class StageFixture : public testing::Test {
protected:
    // Listeners are registered outside the fixture, so they are stopped before the stage and the
    // log go, or the next test would inherit them.
    ~StageFixture() override { DynEvent::stopAllEventListeners(); }

    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            stage.tick();
        }
    }

    void down(Point point, int finger = 0) { stage.handle({InputEvent::Kind::FingerDown, finger, point}); }
    void move(Point point, int finger = 0) { stage.handle({InputEvent::Kind::FingerMove, finger, point}); }
    void up(Point point, int finger = 0) { stage.handle({InputEvent::Kind::FingerUp, finger, point}); }
    void tap(Point point) { down(point), up(point); }

    // A call that writes a word into `log`.
    Callback<> note(std::string word) {
        // Holds `log` by reference and the word by value, so the callback must not be called after
        // the fixture is gone.
        return [&words = log, word] { words.push_back(word); };
    }

    static Clip& addBox(DisplayObject& parent, std::string name, Rect area) {
        Clip& box = parent.add<Clip>();
        box.name = std::move(name);
        box.setPosition({area.x, area.y});
        // The shape starts at the clip's own origin, so setPosition moves the box by its top left
        // corner and rotation turns about it.
        box.add<Shape>(Rect{0, 0, area.width, area.height}, 0xFFFFFF);
        box.mouseChildren = false;
        return box;
    }

    Stage stage;
    std::vector<std::string> log;
};

} // namespace zorvane
