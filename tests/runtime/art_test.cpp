/*
 * Loads each SVG file under the art folder as a Symbol and walks its layers, which finds a broken
 * drawing, an unbound class or a missing frame without playing the game.
 */
#include "platform/device.hpp"
#include "runtime/clip.hpp"
#include "runtime/picture.hpp"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

void checkSymbol(const Symbol& symbol) {
    SCOPED_TRACE(symbol.name);
    EXPECT_TRUE(symbol.className.empty() || Clip::isBound(symbol.className)) << symbol.className;
    for (const Layer& layer : symbol.layers) {
        const Symbol* placed = nullptr;
        if (const auto* picture = std::get_if<std::shared_ptr<const Picture>>(&layer.content)) {
            (*picture)->bounds(); // has librsvg read it
        } else if (const auto* file = std::get_if<Layer::SymbolFile>(&layer.content)) {
            // The other file is loaded but not walked, since the test below visits each file
            // itself. Symbols nested in this one are walked by recursion.
            placed = &Symbol::load(file->name);
        } else if (const auto* inner = std::get_if<std::shared_ptr<Symbol>>(&layer.content)) {
            checkSymbol(*(placed = inner->get()));
        }
        if (placed && !layer.heldFrame.empty()) {
            EXPECT_LE(placed->frameNamed(layer.heldFrame), placed->totalFrames) << placed->name;
        }
    }
}

TEST(Art, EveryFileLoadsAndEveryReferenceResolves) {
    const std::filesystem::path root = Device::current().assetsDirectory() / "art";
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() == ".svg") {
            // The name is the path below the root without its extension: shop/hat.svg becomes
            // shop/hat.
            const std::string name = entry.path().lexically_relative(root).replace_extension();
            EXPECT_NO_THROW(checkSymbol(Symbol::load(name))) << name;
            ++count;
        }
    }
    // An empty folder would otherwise pass without a single check.
    EXPECT_GT(count, 0);
}

} // namespace
} // namespace zorvane
