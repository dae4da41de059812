// Covers that let the player see what lies behind them: the on-screen controls, a score board, a time bar.
//
// A cover turns see-through only while something that the player steers lies behind its drawn face: while the
// face hides half of what shows of it on the screen, or 15% and more from one tick to the next, or 15% while
// it and the faces beside it hide half together, for two ticks in a row. What merely comes near, or rests
// with its edge under the face, changes nothing. It comes back once its face has been all but clear of it for
// a quarter of a second, and either look lasts half a second at least. It changes its look at most twelve
// times a minute; a fade that would leave no room for its return within the minute is not made.
//
// See-through, a cover draws below half its opacity, and what it dims of its own accord (a jump button in the
// air) dims in the same measure, so that a jump button tells "can jump" from "cannot jump" either way.
//
// The balls and coins that the player goes for cross the controls all the time; a control keeps its look for
// them, and they are drawn again over it where its face lies on them, as if the face had a window cut in it.
// A cover that may not change its look yet, or not again within the minute, shows what the player steers
// through such a window as long as it keeps its full look.
#pragma once

#include "runtime/display_object.hpp"

#include <map>
#include <span>

namespace zorvane {

class SeeThrough {
public:
    SeeThrough();
    ~SeeThrough();

    static constexpr double SEE_THROUGH_ALPHA = 0.45;
    // Of what shows of a thing on the screen, that the face covers: so much hides it, and while the face
    // covers more of it from tick to tick, so much is on the way to it.
    static constexpr double HIDING_SHARE = 0.5;
    static constexpr double APPROACHING_SHARE = 0.15;
    // Once the cover lets it through, it goes on doing so while so much of it lies behind the face.
    static constexpr double LINGERING_SHARE = 1e-3;
    static constexpr int DELAY_TICKS = 2;  // behind the face before it fades
    static constexpr int FADE_TICKS = 3;   // from its full look to see-through
    static constexpr int CLEAR_TICKS = 15; // with nothing behind the face before it comes back
    static constexpr int RETURN_TICKS = 8; // back to its full look
    static constexpr int SHORTEST_LOOK_TICKS = 30;
    static constexpr int CHANGES_A_MINUTE = 12;

    // What the player steers shows through every cover. What it goes for shows through the covers that let
    // everything through, the controls; a score board leaves alone the balls and coins that fly up under it.
    enum Lets { STEERED, EVERYTHING };

    // The layer that draws the windows' glimpses over the covers. It belongs on top of them.
    DisplayObject& glimpses() const;

    // `face` is measured as it is drawn, and `holder`'s alpha is set: `face` itself, or a pane around it
    // when the game sets the face's alpha too.
    void add(const DisplayObject& face, DisplayObject& holder, Lets lets);
    // Once a tick, with what lies behind the covers now.
    void update(std::span<const DisplayObject* const> steered, std::span<const DisplayObject* const> wanted);
    // Every cover back to its full look, and forgotten.
    void release();

private:
    class Glimpses;

    struct Cover {
        WeakRef<const DisplayObject> face;
        WeakRef<DisplayObject> holder;
        Lets lets;
        bool isSeeThrough = false;
        int lookTicks = SHORTEST_LOOK_TICKS; // in its present look; the first may change at once
        int behindTicks = 0;                 // in a row, with something behind
        int clearTicks = 0;                  // in a row, with nothing behind
        std::vector<int> changes{};          // the ticks of its changes within the last minute
    };

    static void look(Cover& cover, bool isHiding, bool isLingering, int tick);

    std::vector<Cover> covers;
    Ref<Glimpses> glimpseLayer;
    std::map<const DisplayObject*, Rect> lastBoxes; // of the things, on the tick before
    int tick = 0;
};

} // namespace zorvane
