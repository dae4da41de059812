// A clip that remembers how it was placed, so that it can snap or glide back there.
#pragma once

#include "runtime/clip.hpp"
#include "runtime/ease.hpp"

namespace zorvane {

class TransformableObject : public Clip {
public:
    explicit TransformableObject(const Symbol& symbol);
    explicit TransformableObject(std::string_view symbolName)
        : TransformableObject(Symbol::load(symbolName)) {}

    void saveProperties();
    void resetAllProperties();
    // Also shows the clip, at once.
    void tweenToInitialState(double seconds, Ease ease = Ease::Linear, Callback<> onComplete = {});
    void tweenToObjectState(const DisplayObject& other, double seconds, Ease ease = Ease::Linear,
                            Callback<> onComplete = {});

    double iniX = 0;
    double iniY = 0;
    double iniScaleX = 1;
    double iniScaleY = 1;
    double iniRotation = 0;
    double iniAlpha = 1;
    bool iniVisible = true;

protected:
    void onPlaced() override { saveProperties(); }
};

} // namespace zorvane
