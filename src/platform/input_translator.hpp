// Turns the desktop's mouse, touches, keys and focus into the game's input.
#pragma once

#include "platform/input.hpp"
#include "platform/sdl.hpp"

#include <map>
#include <optional>
#include <set>

namespace zorvane {

class InputTranslator {
public:
    // `windowSize` is in the units of mouse positions; `view` is what the window shows.
    void setWindow(Point windowSize, const Rect& view);
    std::optional<InputEvent> translate(const SDL_Event& event);

private:
    std::optional<InputEvent> translateMouse(InputEvent::Kind kind, int x, int y);
    std::optional<InputEvent> translateTouch(InputEvent::Kind kind, const SDL_TouchFingerEvent& touch);
    std::optional<InputEvent> translateKey(SDL_Scancode scancode, bool isDown);
    std::optional<InputEvent> translateFocus(bool hasFocus);
    bool isHeld(Key key) const;

    Point size;
    Matrix toPoints;
    bool isMouseDown = false;
    std::optional<Point> restingPress; // where the mouse went down, until it is dragged away
    bool isActive = true;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
    std::set<SDL_Scancode> heldKeys;
};

} // namespace zorvane
