// Glidrow: every tap kicks the bird upwards, and every pair of pipes that it passes scores a point.
#pragma once

#include "minigames/minigame_sketch.hpp"

namespace zorvane {

class GlidrowMinigame : public MinigameSketch {
public:
    GlidrowMinigame();

    void init() override;

private:
    void update() override;
    void waitForFirstTap();
    void yAxisHandler();
    void xAxisHandler();
    void rotationHandler();
    void collisionChecker();
    void onClick(const Event& event) override;

    double speedY = 0; // points a tick, upwards
    int tapCount = 0;
};

} // namespace zorvane
