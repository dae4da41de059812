// Maze Escape: a dragging finger steers the fall through the gaps of an endless series of walls.
#pragma once

#include "minigames/minigame_sketch.hpp"

namespace zorvane {

class MazeGame : public MinigameSketch {
public:
    MazeGame();

    void init() override;
    void start() override;

private:
    void update() override;
    void handleXAxis();
    void handleYAxis();
    void levelUp();
    void collisionChecker();
    void onClick(const Event& event) override;
    void touchMove(const Event& event);
    void touchUp() override;
    void onBoostStart() override;

    bool movingX = false;    // a finger is down
    int fingerX = 0;         // where it is now
    int lastXPosition = 0;   // where it was at the last step
    int speedY = 9;          // points a tick
    double multiplier = 1.5; // the character's points for each of the finger's
};

} // namespace zorvane
