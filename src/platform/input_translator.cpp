/*
 * Maps SDL events to the game's input, dropping those that would tell it nothing new. Mouse and
 * touch positions go through the inverse of the view's fitting into the window, so setWindow must
 * have run before they mean anything. Fingers, held keys, the mouse button and focus are
 * remembered between events, and each translation depends on them.
 */
#include "platform/input_translator.hpp"

#include "platform/renderer.hpp"

namespace zorvane {

namespace {

using Kind = InputEvent::Kind;

constexpr int MOUSE_FINGER = 0;
// As on a touch screen, a press stays where it landed until it has clearly moved. So a shaky click is still a
// tap, and even the slowest drag begins with a step that the menus take for one.
constexpr double SLOP = 16; // points

// By position on the keyboard, whatever its layout.
std::optional<Key> keyAt(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
        return Key::Right;
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S:
        return Key::Down;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return Key::Dash;
    case SDL_SCANCODE_SPACE:
        return Key::Jump;
    default:
        return std::nullopt;
    }
}

} // namespace

void InputTranslator::setWindow(Point windowSize, const Rect& view) {
    size = windowSize;
    // fitView leads from design points to the window; input needs the way back.
    toPoints = fitView(view, static_cast<int>(size.x), static_cast<int>(size.y)).inverted();
}

std::optional<InputEvent> InputTranslator::translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) {
            return std::nullopt;
        }
        return translateMouse(event.button.state == SDL_PRESSED ? Kind::FingerDown : Kind::FingerUp,
                              event.button.x, event.button.y);
    case SDL_MOUSEMOTION:
        return translateMouse(Kind::FingerMove, event.motion.x, event.motion.y);
    case SDL_FINGERDOWN:
        return translateTouch(Kind::FingerDown, event.tfinger);
    case SDL_FINGERMOTION:
        return translateTouch(Kind::FingerMove, event.tfinger);
    case SDL_FINGERUP:
        return translateTouch(Kind::FingerUp, event.tfinger);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return translateKey(event.key.keysym.scancode, event.key.state == SDL_PRESSED);
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            return translateFocus(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<InputEvent> InputTranslator::translateMouse(Kind kind, int x, int y) {
    if (kind != Kind::FingerDown && !isMouseDown) {
        return std::nullopt; // a finger does not hover
    }
    // Set before the position is worked out, so the release itself still gets through while later
    // motion does not.
    isMouseDown = kind != Kind::FingerUp;
    // Half a unit more aims at the middle of the pixel, not its corner.
    const Point position = toPoints.apply(Point{x + 0.5, y + 0.5});
    if (kind == Kind::FingerDown) {
        restingPress = position;
    } else if (restingPress && (position - *restingPress).length() > SLOP) {
        restingPress.reset();
    } else if (restingPress && kind == Kind::FingerMove) {
        return std::nullopt;
    }
    return InputEvent{.kind = kind, .finger = MOUSE_FINGER, .position = restingPress.value_or(position)};
}

std::optional<InputEvent> InputTranslator::translateTouch(Kind kind, const SDL_TouchFingerEvent& touch) {
    const std::pair id{touch.touchId, touch.fingerId};
    if (kind == Kind::FingerDown) {
        // One more than the highest number in use: with 1 and 2 down the next is 3, even if 1 has
        // lifted since. Once all are up, numbering starts at 1 again, clear of the mouse.
        int unused = MOUSE_FINGER + 1;
        for (const auto& [other, finger] : fingers) {
            unused = std::max(unused, finger + 1);
        }
        fingers.try_emplace(id, unused);
    } else if (!fingers.contains(id)) {
        // Motion or a lift without a known press has no finger to belong to.
        return std::nullopt;
    }
    // SDL gives touches as fractions of the window, so 0.5 in a window 800 wide is 400. The number
    // is read here, before a lift erases it.
    const InputEvent input{.kind = kind,
                           .finger = fingers[id],
                           .position = toPoints.apply(Point{touch.x * size.x, touch.y * size.y})};
    if (kind == Kind::FingerUp) {
        fingers.erase(id);
    }
    return input;
}

// Two keys can mean the same; the game hears of the first to go down and the last to come up.
std::optional<InputEvent> InputTranslator::translateKey(SDL_Scancode scancode, bool isDown) {
    const std::optional<Key> key = keyAt(scancode);
    if (!key) {
        return std::nullopt;
    }
    const bool wasHeld = isHeld(*key);
    if (isDown) {
        heldKeys.insert(scancode);
    } else {
        heldKeys.erase(scancode);
    }
    // With A held, pressing the left arrow changes nothing, and releasing A then leaves Left held.
    // Repeats of a held key are dropped the same way.
    if (isHeld(*key) == wasHeld) {
        return std::nullopt;
    }
    return InputEvent{.kind = isDown ? Kind::KeyDown : Kind::KeyUp, .key = *key};
}

std::optional<InputEvent> InputTranslator::translateFocus(bool hasFocus) {
    // The window counts as active from the start, so a first gain of focus is not reported.
    if (hasFocus == isActive) {
        return std::nullopt;
    }
    isActive = hasFocus;
    return InputEvent{.kind = hasFocus ? Kind::Activate : Kind::Deactivate};
}

bool InputTranslator::isHeld(Key key) const {
    return std::ranges::any_of(heldKeys, [&](SDL_Scancode held) { return keyAt(held) == key; });
}

} // namespace zorvane
