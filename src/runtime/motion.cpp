/*
 * Reads key text into one track of key frames per property, then samples the tracks to get a
 * matrix and an alpha for a frame. A placement chains such motions with fixed matrices, from the
 * outermost group inwards. Sampling depends on the order of frames that parsing enforces, and
 * frames count from 1.
 */
#include "runtime/motion.hpp"

#include "runtime/art_error.hpp"
#include "runtime/svg_values.hpp"

#include <algorithm>
#include <string>

namespace zorvane {

namespace {

Ease easeNamed(std::string_view name) {
    // "hold" needs an entry only to be accepted: its curve is never applied, since a holding
    // motion returns the last key's value.
    constexpr std::pair<std::string_view, Ease> EASES[] = {
        {"", Ease::SineInOut}, {"smooth", Ease::SineInOut}, {"linear", Ease::Linear},
        {"in", Ease::QuadIn},  {"out", Ease::QuadOut},      {"hold", Ease::Linear}};
    for (const auto& [known, ease] : EASES) {
        if (known == name) {
            return ease;
        }
    }
    throw ArtError("unknown ease \"" + std::string(name) + '"');
}

} // namespace

Motion::Motion(std::string_view keys, std::string_view easing, Point pivot)
    : ease(easeNamed(easing)), holds(easing == "hold"), pivot(pivot) {
    // Each track starts with a neutral key at frame 1, so none is ever empty. The test relies on
    // both scales and alpha coming last in the enum.
    for (int channel = 0; channel < CHANNELS; ++channel) {
        tracks[channel].push_back({1, channel >= SCALE_X ? 1.0 : 0.0});
    }
    for (const std::string_view key : svg::split(keys, ";")) {
        const auto words = svg::split(key, ": ,\t\r\n");
        // A key is a frame and then pairs, so its word count is odd: "10: x 5 alpha 0.5" has five.
        // A key without words is let through and adds nothing.
        if (!words.empty() && words.size() % 2 == 0) {
            throw ArtError("the key \"" + std::string(key) + "\" is not a frame with properties and values");
        }
        for (std::size_t i = 1; i < words.size(); i += 2) {
            addKey(words[i], {static_cast<int>(svg::number(words[0])), svg::number(words[i + 1])});
        }
    }
}

void Motion::addKey(std::string_view property, KeyFrame key) {
    // The order must match the channels, since the index found here picks the track.
    constexpr std::array<std::string_view, CHANNELS> NAMES{"x", "y", "rotation", "scaleX", "scaleY", "alpha"};
    if (property == "scale") {
        addKey("scaleX", key);
        addKey("scaleY", key);
        return;
    }
    const auto name = std::ranges::find(NAMES, property);
    if (name == NAMES.end()) {
        throw ArtError("a key cannot move \"" + std::string(property) + '"');
    }
    auto& track = tracks[name - NAMES.begin()];
    if (key.frame < track.back().frame) {
        throw ArtError("the key of frame " + std::to_string(key.frame) + " is out of order");
    }
    // A later key for the same frame replaces the earlier one, including the neutral key at frame
    // 1. With the check above, this keeps the frames strictly rising, so the division in `valueAt`
    // never meets a zero.
    if (key.frame == track.back().frame) {
        track.pop_back();
    }
    track.push_back(key);
}

double Motion::valueAt(Channel channel, int frame) const {
    const auto& track = tracks[channel];
    // Finds the first key after the frame; the one before it is in force. The frame must be at
    // least 1, or there would be no key before it.
    const auto next = std::ranges::upper_bound(track, frame, {}, &KeyFrame::frame);
    const KeyFrame& last = *std::prev(next);
    if (next == track.end() || holds) {
        return last.value;
    }
    // With 0 at frame 1 and 100 at frame 11, frame 6 is at progress 0.5, and the default ease
    // gives 50.
    const double progress = static_cast<double>(frame - last.frame) / (next->frame - last.frame);
    return std::lerp(last.value, next->value, applyEase(ease, progress));
}

Matrix Motion::transformAt(int frame) const {
    // The rightmost matrix acts first: the pivot goes to the origin, scale and then rotation act
    // around it, and the last step puts it back with the offset added.
    return Matrix::translation(pivot.x + valueAt(X, frame), pivot.y + valueAt(Y, frame)) *
           Matrix::rotation(valueAt(ROTATION, frame)) *
           Matrix::scaling(valueAt(SCALE_X, frame), valueAt(SCALE_Y, frame)) *
           Matrix::translation(-pivot.x, -pivot.y);
}

int Motion::lastFrame() const {
    int last = 1;
    for (const auto& track : tracks) {
        // The last key of a track is its latest, so the others need no look.
        last = std::max(last, track.back().frame);
    }
    return last;
}

void Placement::append(const Matrix& matrix) {
    // A fixed matrix folds into the one after the latest motion, or into the outer one if there is
    // none yet. So fixed groups alone add no steps, and `moves` stays false.
    Matrix& innermost = steps.empty() ? outer : steps.back().inner;
    innermost = innermost * matrix;
}

void Placement::append(std::shared_ptr<const Motion> motion) {
    steps.push_back({std::move(motion), {}});
}

bool Placement::fades() const {
    return opacity != 1 || std::ranges::any_of(steps, [](const Step& step) { return step.motion->fades(); });
}

Matrix Placement::transformAt(int frame) const {
    Matrix result = outer;
    for (const Step& step : steps) {
        // For two motions this gives outer * first * its inner * second * its inner, which keeps
        // the nesting of the groups.
        result = result * step.motion->transformAt(frame) * step.inner;
    }
    return result;
}

double Placement::alphaAt(int frame) const {
    double result = opacity;
    for (const Step& step : steps) {
        result *= step.motion->alphaAt(frame);
    }
    return result;
}

} // namespace zorvane
