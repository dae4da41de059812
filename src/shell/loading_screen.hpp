// The splash that covers the title screen at the start: the band appears, then a bar fills.
#pragma once

#include "shell/screen_template.hpp"

namespace zorvane {

class LoadingScreen : public ScreenTemplate {
public:
    LoadingScreen();

    void buildScreen() override;

private:
    void callEmojis();
    void callLoadingBar();
    void startLoading();

    Clip& emojis = child("emojis");
    Clip& bar = child("bar");
    Clip& filling = child("filling");
};

} // namespace zorvane
