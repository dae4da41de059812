/*
 * Moves an integer towards its target tick by tick and hands each new value to a virtual show,
 * which writes it to a text field or a row of digits. The base class sets the pace, the sound and
 * the finish, and the subclasses only display. They hold the display by weak reference, so its
 * loss does not stop the count.
 */
#include "toolkit/number_updater.hpp"

#include "toolkit/dyn_sound.hpp"

namespace zorvane {

namespace {

constexpr int MAX_STEPS = 20;
constexpr int STEPS_PER_SOUND = 4;

} // namespace

// A distance of 100 gives a step of 6: sixteen steps reach 96 and the clamped seventeenth adds 4.
// The added 1 keeps short distances from a step of 0.
Counter::Counter(int from, int to, Callback<> onFinished, SoundName sound)
    : current(from), target(to), step(1 + std::abs(to - from) / MAX_STEPS), onFinished(std::move(onFinished)),
      sound(sound) {}

void Counter::update() {
    if (current == target) {
        stop();
        onFinished();
        return;
    }
    current += std::clamp(target - current, -step, step);
    if (++increments % STEPS_PER_SOUND == 0) {
        DynSound::createSound(sound);
    }
    show(current);
}

Ref<NumberUpdater> NumberUpdater::start(int target, TextField& textBox, Callback<> onFinished,
                                        SoundName sound, Callback<int> onUpdate) {
    return make<NumberUpdater>(target, textBox, std::move(onFinished), sound, std::move(onUpdate));
}

// A negative target becomes 0, so the first tick finishes without calling onUpdate.
NumberUpdater::NumberUpdater(int target, TextField& textBox, Callback<> onFinished, SoundName sound,
                             Callback<int> onUpdate)
    : Counter(0, std::max(0, target), std::move(onFinished), sound), textBox(&textBox),
      onUpdate(std::move(onUpdate)) {}

void NumberUpdater::show(int value) {
    if (textBox) {
        textBox->setText(value);
    }
    onUpdate(value);
}

Ref<CustomNumberUpdater> CustomNumberUpdater::start(int from, int to, InGameScore& textBox,
                                                    Callback<> onFinished, SoundName sound) {
    return make<CustomNumberUpdater>(from, to, textBox, std::move(onFinished), sound);
}

CustomNumberUpdater::CustomNumberUpdater(int from, int to, InGameScore& textBox, Callback<> onFinished,
                                         SoundName sound)
    : Counter(from, to, std::move(onFinished), sound), textBox(&textBox) {}

void CustomNumberUpdater::show(int value) {
    if (textBox) {
        textBox->display(value);
    }
}

} // namespace zorvane
