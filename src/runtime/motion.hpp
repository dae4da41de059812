// Where a timeline puts a child on each frame: fixed transforms, and motion between key frames.
#pragma once

#include "platform/geometry.hpp"
#include "runtime/ease.hpp"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace zorvane {

class Motion {
public:
    // Reads the text of a `data-keys` attribute; a malformed one is an `ArtError`.
    Motion(std::string_view keys, std::string_view easing, Point pivot);

    Matrix transformAt(int frame) const;
    double alphaAt(int frame) const { return valueAt(ALPHA, frame); }
    bool fades() const { return tracks[ALPHA].size() > 1 || tracks[ALPHA].front().value != 1; }
    int lastFrame() const;

private:
    enum Channel { X, Y, ROTATION, SCALE_X, SCALE_Y, ALPHA, CHANNELS };
    struct KeyFrame {
        int frame;
        double value;
    };

    void addKey(std::string_view property, KeyFrame key);
    double valueAt(Channel channel, int frame) const;

    std::array<std::vector<KeyFrame>, CHANNELS> tracks;
    Ease ease = Ease::SineInOut;
    bool holds = false;
    Point pivot;
};

// The groups around a child, outermost first, boiled down to what they do to it.
class Placement {
public:
    void append(const Matrix& matrix);
    void append(std::shared_ptr<const Motion> motion);
    void fade(double factor) { opacity *= factor; }

    bool moves() const { return !steps.empty(); }
    bool fades() const;
    Matrix transformAt(int frame) const;
    double alphaAt(int frame) const;

private:
    struct Step {
        std::shared_ptr<const Motion> motion;
        Matrix inner;
    };

    Matrix outer;
    std::vector<Step> steps;
    double opacity = 1;
};

} // namespace zorvane
