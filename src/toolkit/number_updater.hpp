// Counters that run a number to its target in at most twenty ticks, and finish one tick later.
//
//     NumberUpdater::start(score, text("score"), {this, &GameOverScreen::payOut}, SND_INCREMENT);
#pragma once

#include "toolkit/in_game_score.hpp"
#include "toolkit/sound_names.hpp"
#include "toolkit/ticker.hpp"

namespace zorvane {

class Counter : public Ticker {
protected:
    Counter(int from, int to, Callback<> onFinished, SoundName sound);

private:
    void update() override;
    virtual void show(int value) = 0;

    int current;
    int target;
    int step;
    int increments = 0;
    Callback<> onFinished;
    SoundName sound;
};

// Counts a text field up from 0. With a target of 0 it writes nothing.
class NumberUpdater : public Counter {
public:
    static Ref<NumberUpdater> start(int target, TextField& textBox, Callback<> onFinished = {},
                                    SoundName sound = {}, Callback<int> onUpdate = {});

    NumberUpdater(int target, TextField& textBox, Callback<> onFinished, SoundName sound,
                  Callback<int> onUpdate);

private:
    void show(int value) override;

    WeakRef<TextField> textBox;
    Callback<int> onUpdate;
};

// Counts a row of digits up or down.
class CustomNumberUpdater : public Counter {
public:
    static Ref<CustomNumberUpdater> start(int from, int to, InGameScore& textBox, Callback<> onFinished = {},
                                          SoundName sound = {});

    CustomNumberUpdater(int from, int to, InGameScore& textBox, Callback<> onFinished, SoundName sound);

private:
    void show(int value) override;

    WeakRef<InGameScore> textBox;
};

} // namespace zorvane
