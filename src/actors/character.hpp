// One of the four band members: its clothes, traits, mood, pose, bird and death burst.
#pragma once

#include "actors/bird.hpp"

namespace zorvane {

class Body;

class Character : public Clip {
public:
    // Member ids, which are the indexes of the shop's characters.
    static constexpr int TORVIN = 0;
    static constexpr int WENDAL = 1;
    static constexpr int BRISCO = 2;
    static constexpr int JORUND = 3;
    static constexpr int TOTAL_MEMBERS = 4;

    // Poses, which are the clip's own frames.
    static constexpr int BIRD_FRAME = 1;
    static constexpr int IDLE_FRAME = 2; // also the first of the walk cycle
    static constexpr int LAST_WALK_FRAME = 6;
    static constexpr int JUMP_FRAME = 7;
    static constexpr int FALL_FRAME = 8;
    static constexpr int DERP_FRAME = 9;
    static constexpr int DERP_BACKWARDS_FRAME = 10;
    static constexpr int CAR_FRAME = 12;

    // The frames of `powerField`.
    static constexpr int FIELD_NORMAL_FRAME = 1;
    static constexpr int FIELD_HIT_FRAME = 2;
    static constexpr int FIELD_REST_FRAME = 3;

    // The frames of `faceInstance`.
    enum Mood { MOOD_HAPPY = 1, MOOD_SCARED, MOOD_WTF, MOOD_DETERMINED };

    explicit Character(const Symbol& symbol = Symbol::load("actors/Character"));

    // Dresses it from catalogue indexes. The bird changes on `BIRD_FRAME` only.
    void setCharacter(int member, int tee, int shoes, int hat, int birdIndex, int maskIndex = 0);
    // Dresses it as the player.
    void setCharacterFromSelectedAssets(int pose = BIRD_FRAME);
    // Dresses an opponent in items that the player owns, other than those worn where there is a choice.
    void randomizeClothes(int member, int pose = BIRD_FRAME);
    // Dresses a team mate like `other`, but for the mask.
    void copyClothes(int member, const Character& other, int pose = BIRD_FRAME);
    // Shows those of its member's traits that are unlocked and switched on.
    void updateTraits();

    void setMood(Mood mood);
    // One tick of walking.
    void walkAnim();
    // The callback runs on the burst's last frame, and the burst plays on. Without one it rests there.
    void playDeathAnim(Callback<> onBurstEnd = nullptr);
    void ressurect();

    // The hair and hat of the current member; its `hitBox` is a hit area, like those of `face` and `bird`.
    Clip& hairInstance() const { return hair.child("hairInstance"); }
    Clip& faceInstance() const { return faceElements.child("faceInstance"); }
    // On `CAR_FRAME` only: four looks, with the children `carInstance` (the wheels), `fire` and `hitBox`.
    Clip& car() const { return child("car"); }

    Clip& hair = child("hair"); // hidden exactly while it is dead
    Clip& face = child("face");
    Clip& faceElements = child("faceElements");
    Clip& body = child("body");
    Clip& frontHand = child("frontHand");
    Clip& backHand = child("backHand");
    Clip& frontFoot = child("frontFoot");
    Clip& backFoot = child("backFoot");
    Bird& bird = child<Bird>("bird"); // part of the picture on `BIRD_FRAME` only
    Clip& boom = child("boom");
    Clip& powerField = child("powerField");

    int currentTee = 0; // the frame of `body` that shows its T-shirt
    int animCount = 0;

    // Kept for the challenges. Dressing clears the intents and allows both directions.
    Ref<Body> physicalBody;
    bool _left = false;
    bool _right = false;
    bool _up = false;
    bool _down = false;
    bool _special = false;
    bool _canJump = false;
    bool _canLeft = true;
    bool _canRight = true;
    bool isTweening = false;
    int currentState = 0;
    int _aicounter = 0;
    int _aitarget = 0;
    double _jumpCounter = 0;
    double velX = 0;
    double velY = 0;
    double acc = 0;

private:
    void setCharacterPatterns(int member);
    void updateDrumSticks();
    void updateGlasses();
    void updateHighlightOnWendalsHair();
    void updateNakedMode();
    void updateLipRing();
    void updateBeard();
    void updatePizza();
    void updateEyebrowPiercing();
    void putBurstAway();
    void showParts(bool areShown);

    int memberId = TORVIN;
};

} // namespace zorvane
