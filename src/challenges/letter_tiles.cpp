/*
 * Deals a word's letters and some decoys onto twelve tiles. The constructor collects the tiles by
 * name and hides them, and setLetters gives them a new deal. tileAt and letterOf then turn a press
 * into a letter, and take or refuse shows the outcome; judging the letter is left to the caller.
 */
#include "challenges/letter_tiles.hpp"

#include "toolkit/chance.hpp"
#include "toolkit/random_generator.hpp"

#include <span>

namespace zorvane {

namespace {

constexpr int TOTAL_TILES = 12;
constexpr int COLUMNS = 6;
constexpr Point FIRST_PLACE{-314, 86};
constexpr Point SPACING{127, 144};
constexpr int DECOY_LETTERS = 25; // A to Y
constexpr double RISE = 40;       // points
constexpr double WIGGLE = 30;     // degrees

Point placeOf(int index) {
    // Index 7 is row 1, column 1, so {-314 + 127, 86 + 144} = {-187, 230}.
    const auto [row, column] = std::div(index, COLUMNS);
    return {FIRST_PLACE.x + SPACING.x * column, FIRST_PLACE.y + SPACING.y * row};
}

char randomDecoy() {
    return static_cast<char>('A' + Chance::below(DECOY_LETTERS));
}

} // namespace

LetterTiles::LetterTiles(const Clip& holder) {
    for (int i = 0; i < TOTAL_TILES; ++i) {
        Clip& tile = holder.child("letter" + std::to_string(i));
        tile.mouseChildren = false;
        tiles.push_back(&tile);
    }
    hide();
}

void LetterTiles::setLetters(std::string_view word, int decoys) {
    const int length = static_cast<int>(word.size());
    // Seven letters and four decoys offer 11 tiles and hide the twelfth. A word must fit in the
    // twelve, as later letters get no tile.
    const int offered = std::min(length + decoys, TOTAL_TILES);
    for (int i = 0; i < TOTAL_TILES; ++i) {
        Clip& tile = *tiles[i];
        // A fade begun by take would otherwise go on changing the fresh tile.
        Tween::killTweensOf(tile);
        tile.text("label").setText(std::string(1, i < length ? word[i] : randomDecoy()));
        tile.setPosition(placeOf(i));
        tile.rotation = 0;
        tile.mouseEnabled = i < offered;
        tile.alpha = i < offered ? 1 : 0;
    }
    stopHints();
    // Among the offered tiles alone, so the hidden ones keep the last places and leave no gap.
    RandomGenerator::randomizeObjects(std::span(tiles).first(offered), {Property::X, Property::Y});
}

Clip* LetterTiles::tileAt(const DisplayObject* target) const {
    const auto found = std::ranges::find(tiles, target);
    return found == tiles.end() ? nullptr : *found;
}

char LetterTiles::letterOf(const Clip& tile) {
    return tile.text("label").text().front();
}

void LetterTiles::take(Clip& tile) {
    // At once, not after the fade: the tile can't be pressed twice, and refuse no longer hints at
    // it.
    tile.mouseEnabled = false;
    Tween::to(tile, 0.2, {.y = by(-RISE), .alpha = 0});
    stopHints();
}

void LetterTiles::refuse(Clip& tile, char needed) {
    Tween::to(tile, 0.1, {.rotation = WIGGLE});
    Tween::to(tile, 0.2, {.rotation = -WIGGLE, .delay = 0.1});
    Tween::to(tile, 0.1, {.rotation = 0, .delay = 0.2});
    stopHints();
    // Found by its letter: of two equal ones the player may have used either.
    const auto isNeeded = [&](const Clip* each) { return each->mouseEnabled && letterOf(*each) == needed; };
    (*std::ranges::find_if(tiles, isNeeded))->play();
}

void LetterTiles::hide() {
    for (Clip* tile : tiles) {
        tile->alpha = 0;
        tile->mouseEnabled = false;
    }
}

void LetterTiles::stopHints() {
    for (Clip* tile : tiles) {
        tile->gotoAndStop(1);
    }
}

} // namespace zorvane
