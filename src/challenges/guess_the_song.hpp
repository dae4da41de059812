// Three emojis, one song: the player picks the title that the board spells in pictures, and every right
// answer is a dash through the sky. Three rivals answer on timers of their own.
#pragma once

#include "challenges/challenge_sketch.hpp"
#include "toolkit/sequence_max.hpp"

namespace zorvane {

class GuessTheSongChallenge : public ChallengeSketch {
public:
    GuessTheSongChallenge();

    void init() override;
    void start() override;

private:
    void adjustLayout();
    void placeClouds();
    void placeMembers();
    void prepareIntro();
    void enableGame();

    void onNextRound();
    void getRandomSong();
    void showOptions();
    void onClickDown(const Event& event) override;
    void onRightOption(Clip& option);
    void onWrongOption(Clip& option);
    void nudgeARival(int ticks);

    void onRightAnswer(int slot);
    void onWrongAnswer(int slot);
    void endDash(int slot);

    void onUpdate() override;
    void updateAI(int slot);

    void onGameOver() override;
    ResultLines resultLines() const override;
    void checkAchievements() const override;

    Clip& board = child("fillHud.board");
    Clip& feedback = child("fillHud.feedback");
    // The first always carries the right title; only their places change.
    const std::array<Clip*, 3> options{&child("fillHud.opt1"), &child("fillHud.opt2"),
                                       &child("fillHud.opt3")};
    const std::array<Clip*, 4> clouds{&child("cloud1"), &child("cloud2"), &child("cloud3"), &child("cloud4")};
    const double boardX = board.x;
    const Ref<SequenceMax> currentSequence = make<SequenceMax>();

    int combo = 0; // the player's right answers in a row
    int bestCombo = 0;
    bool didResetCombo = false;
    bool isSelecting = false; // the options take presses
};

} // namespace zorvane
