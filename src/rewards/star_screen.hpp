// The screen that lists the stars.
#pragma once

#include "rewards/star_dyn_scroller.hpp"
#include "shell/screen_template.hpp"

namespace zorvane {

class StarScreen : public ScreenTemplate {
public:
    StarScreen();

    void buildScreen() override;
    void destroyScreen() override;

    StarDynScroller& menu;
};

} // namespace zorvane
