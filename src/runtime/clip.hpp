// An instance of a symbol: named children on a timeline of frames. docs/art.md tells how symbols are drawn.
//
// A class with art of its own names it in its constructor, where the children are already there:
//
//     PausePopUp::PausePopUp() : Clip("minigames/PausePopUp") { child("window").alpha = 0; }
//
// A class that art places (`data-class="Coin"`) takes the symbol and registers itself in its source file:
//
//     explicit Coin(const Symbol& symbol = Symbol::load("actors/Coin"));
//     const ClipClass<Coin> clipClass("Coin");
#pragma once

#include "runtime/display_object.hpp"
#include "runtime/symbol.hpp"
#include "runtime/text_field.hpp"

namespace zorvane {

class Clip : public DisplayObject {
public:
    Clip(); // an empty container
    explicit Clip(const Symbol& symbol);
    explicit Clip(std::string_view symbolName) : Clip(Symbol::load(symbolName)) {}

    // An instance of whichever class the symbol is bound to.
    static Ref<Clip> instantiate(const Symbol& symbol);

    const Symbol& symbol() const { return *definition; }
    int currentFrame() const { return frame; }
    int totalFrames() const { return definition->totalFrames; }
    // The label of the current frame or of the nearest labelled one before it; empty when there is none.
    std::string_view currentLabel() const;
    bool hasLabel(std::string_view label) const;
    bool isPlaying() const { return playing; }

    // Frames count from 1. After a jump, that frame's children are there at once.
    void gotoAndStop(int target);
    void gotoAndStop(std::string_view label) { gotoAndStop(definition->frameOf(label)); }
    void gotoAndPlay(int target);
    void gotoAndPlay(std::string_view label) { gotoAndPlay(definition->frameOf(label)); }
    void play(); // a frame a tick, looping
    void stop() { playing = false; }
    // Runs whenever playing reaches the frame, but not on a jump to it. Replaces that frame's earlier script.
    void addFrameScript(int target, Callback<> script);

    std::string describe() const override;

    static void advanceAll();
    // Holds every timeline where it is, as while the application is in the background.
    static void suspendAll(bool isSuspended);

    using Factory = Ref<Clip> (*)(const Symbol&);
    static void bindClass(std::string_view className, Factory factory);
    static bool isBound(std::string_view className);
    // For tools that look at the art without the game: every symbol becomes a plain clip.
    static void ignoreClasses();

private:
    struct Instance {
        Ref<DisplayObject> object;
        const Layer* layer = nullptr; // the one that shows it now
    };

    void requireFrame(int target) const;
    void showFrame(int target);
    void enter(const Layer& layer, const DisplayObject* below);
    void place(DisplayObject& object, const Layer& layer) const;
    void advance();

    const Symbol* definition;
    int frame = 0;
    bool playing = false;
    bool isListed = false; // among the clips that a tick advances
    std::vector<Instance> instances;
    std::vector<std::pair<int, Callback<>>> scripts;
};

// Lets art ask for the class `T` by name.
template <std::derived_from<Clip> T>
struct ClipClass {
    explicit ClipClass(std::string_view className) {
        Clip::bindClass(className, [](const Symbol& symbol) -> Ref<Clip> { return make<T>(symbol); });
    }
};

} // namespace zorvane
