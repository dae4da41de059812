// The description of a clip, as read from its SVG file: layers on a timeline. Symbols live for the whole run.
#pragma once

#include "platform/scene.hpp"
#include "runtime/motion.hpp"
#include "runtime/text_style.hpp"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zorvane {

struct Symbol;
class Picture;

// One child of a symbol, on the frames that show it.
struct Layer {
    struct SymbolFile {
        std::string name; // loaded when a frame first shows it
    };
    struct Text {
        TextStyle style;
        std::string text;
    };
    using Content =
        std::variant<std::shared_ptr<const Picture>, Quad, Text, SymbolFile, std::shared_ptr<Symbol>>;

    bool showsOn(int frame) const {
        return frames.empty() || (frame < static_cast<int>(frames.size()) && frames[frame]);
    }

    Content content;
    std::string name;
    int instance = 0;         // layers with the same number show the same object
    std::vector<bool> frames; // by frame number; empty for all
    Placement placement;
    std::string heldFrame; // a number or a label
    std::string keyBinding;
    bool startsHidden = false;
};

struct Symbol {
    // By its path under assets/art/ without the ending. A missing or broken file is an `ArtError`.
    static const Symbol& load(std::string_view name);
    // Loads it and every symbol that it places, on whichever frame, so that showing it later is quick.
    static void preload(std::string_view name);
    static bool exists(std::string_view name);

    int frameOf(std::string_view label) const;
    // Takes a frame's number as well as its label.
    int frameNamed(std::string_view numberOrLabel) const;

    std::string name;
    std::string className;
    std::string keyBinding;
    int totalFrames = 1;
    int instanceCount = 0;
    bool playsAtOnce = false;
    std::vector<int> stopFrames;
    std::vector<std::pair<int, std::string>> labels;
    std::optional<Rect> mask;
    std::vector<Layer> layers; // back to front
};

} // namespace zorvane
