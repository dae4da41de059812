// The root of the display tree, where ticks and input enter the game and pictures leave it.
#pragma once

#include "platform/input.hpp"
#include "runtime/display_object.hpp"

namespace zorvane {

class Fingers;
class KeyFingers;

// There is one at a time; whoever runs the game owns it. It lets go of every tween when it ends.
class Stage : public DisplayObject {
public:
    static constexpr double WIDTH = 768; // design points
    static constexpr double HEIGHT = 1024;

    // Which edge of the design area stays on the screen's, when the screen is taller.
    enum class Align { Top, Center, Bottom };

    Stage();
    ~Stage() override;

    Color color = 0x000000;
    Align align = Align::Center;

    // The design points that the device's screen shows.
    Rect view() const;
    // A tree of its own above the game, for what a phone's system would draw. Presses on it stay within it.
    DisplayObject& overlay() { return *above; }
    // Where the finger that makes the mouse events was last.
    Point mousePosition() const;
    // What a press at that point would target: an object of the overlay or the game, or else the stage.
    DisplayObject& targetAt(Point point);

    // One tick: the clock, tilt, tweens, timelines, then the ENTER_FRAME listeners.
    void tick();
    void handle(const InputEvent& input);
    // Overwrites the scene with the current picture.
    void compose(Scene& scene) const;

private:
    Ref<DisplayObject> above;
    std::unique_ptr<Fingers> fingers;
    std::unique_ptr<KeyFingers> keys;
};

Stage& stage();

} // namespace zorvane
