// A flying monster in one of the shop's skins, which can patrol and burst. As drawn it faces left.
#pragma once

#include "runtime/clip.hpp"
#include "runtime/tween.hpp"

namespace zorvane {

class Body;
class LoopingMove;

class Enemy : public Clip {
public:
    static constexpr int FACE_LEFT = -1;
    static constexpr int FACE_RANDOMLY = 0;
    static constexpr int FACE_RIGHT = 1;

    explicit Enemy(const Symbol& symbol = Symbol::load("actors/Enemy"));

    // Shows the skin of a product of the enemies category.
    void setFrame(int skinIndex);
    // Readies it for play in the player's skin, standing still. Facing right mirrors its present scale.
    void setFrameBasedOnSelectedEnemy(int direction = FACE_RANDOMLY);
    // Patrols between two points along the chosen axes.
    void setLoopingMode(int iniX, int iniY, int finalX, int finalY, double secondsPerLeg, bool moveX,
                        bool moveY);
    // Bursts it; the callback comes as the smoke clears.
    void destroy(bool withSound = true, Callback<Enemy&> callback = nullptr);
    // Makes it whole again, wherever it is and whichever way it faces.
    void reset();

    // The animated monster. Each skin has its own, so do not keep it across a change of skin.
    Clip& enemyInstance() const { return child("enemyInstance"); }
    Clip& hitBox() const { return enemyInstance().child("hitBox"); }

    Clip& explosion = child("explosion");
    bool isSolid = true;
    int movingDirection = FACE_LEFT;

    // For the games' own bookkeeping.
    Ref<Body> physicalBody;
    Ref<Tween> tweenPointer;
    bool isTweening = false;
    bool isDestroying = false;
    int speedX = 0;
    int speedY = 0;
    int counter = 0;
    int index = 0;

private:
    void onTotalFrames();

    Ref<LoopingMove> loopingMove;
    Callback<Enemy&> onDestroyFinished;
};

} // namespace zorvane
