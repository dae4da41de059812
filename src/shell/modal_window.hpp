// The base of every window: a panel in the middle of the screen, over a backdrop that takes all other
// presses.
//
// Its art has the origin in the middle and two children: `background`, a use of shell/Backdrop, and `window`,
// the panel, for which shell/Parts.svg has the drawings.
#pragma once

#include "toolkit/transformable_object.hpp"

namespace zorvane {

class ModalWindow : public TransformableObject {
public:
    Clip& window;

protected:
    // The panel is lifted to suit a tall screen, and then by `lift` points more.
    explicit ModalWindow(std::string_view symbolName, double lift = 0);

    // Springs the panel up into its place.
    void tweenWindow();
    // Give a field the theme's colour; under the first theme it keeps the one it was drawn with.
    static void themeTitle(TextField& title);
    static void themeMessage(TextField& message);
};

} // namespace zorvane
