// The two rows of letter keys with which a word of the lyrics is spelled.
#pragma once

#include "runtime/clip.hpp"

namespace zorvane {

class LetterTiles {
public:
    // Takes the children `letter0` to `letter11`, and hides them.
    explicit LetterTiles(const Clip& holder);

    // Lays out the word's capitals and as many of the decoys as there is room for, shuffled.
    void setLetters(std::string_view word, int decoys);
    // The tile that a press has hit, or null.
    Clip* tileAt(const DisplayObject* target) const;
    static char letterOf(const Clip& tile);

    // A right tile floats away.
    void take(Clip& tile);
    // A wrong one wiggles, and one with the needed letter calls for attention.
    void refuse(Clip& tile, char needed);
    void hide();

private:
    void stopHints();

    std::vector<Clip*> tiles;
};

} // namespace zorvane
