/*
 * Ties a counting number to a repeated sound, and turns a press on a share button into a call on
 * the application, matched by the button's name.
 */
#include "shell/results.hpp"

#include "app/main.hpp"
#include "toolkit/number_updater.hpp"

#include <algorithm>

namespace zorvane::Results {

namespace {

constexpr int STEPS_PER_SOUND = 4; // beginning with the first
// Paired by index with SHARE_BUTTONS, so both lists must keep the same order and length.
constexpr std::array SHARES{&Main::shareOnFacebook, &Main::shareOnTwitter, &Main::shareOnInstagram};

} // namespace

void countUp(int target, TextField& textBox, Callback<> onFinished) {
    NumberUpdater::start(target, textBox, std::move(onFinished), {},
                         [sndCounter = std::make_shared<int>()](int) {
                             // The count is shared, so copies of the lambda advance one counter:
                             // sounds fall on steps 1, 5, 9.
                             if ((*sndCounter)++ % STEPS_PER_SOUND == 0) {
                                 Main::playSound(SND_INCREMENT);
                             }
                         });
}

bool isShareButton(const DisplayObject& object) {
    return std::ranges::count(SHARE_BUTTONS, object.name) > 0;
}

void shareBy(const DisplayObject& button) {
    for (std::size_t i = 0; i < SHARES.size(); ++i) {
        if (button.name == SHARE_BUTTONS[i]) {
            (Main::mainObject->*SHARES[i])();
        }
    }
}

} // namespace zorvane::Results
