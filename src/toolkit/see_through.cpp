#include "toolkit/see_through.hpp"

#include "platform/clock.hpp"
#include "runtime/stage.hpp"

#include <algorithm>
#include <map>

namespace zorvane {
namespace {

constexpr double DRAWN_ALPHA = 0.1; // fainter than this, a thing is not there to see
constexpr int MINUTE_TICKS = 60 * TICKS_PER_SECOND;

// The box around what an object draws at least as opaque as that, on the stage; empty when it draws nothing.
// Its own alpha and that of the objects above it count only when asked.
Rect drawnBox(const DisplayObject& object, bool isSeenAsItIs) {
    if (!object.isOnStage()) {
        return {};
    }
    double opacity = 1;
    for (const DisplayObject* each = &object; each; each = each->parent()) {
        if (!each->visible) {
            return {};
        }
        opacity *= isSeenAsItIs ? std::clamp(each->alpha, 0.0, 1.0) : 1;
    }
    std::vector<Quad> quads;
    object.draw(quads, object.stageTransform(), opacity);
    Rect box;
    for (const Quad& quad : quads) {
        if (quad.alpha >= DRAWN_ALPHA) {
            box = box.united(quad.transform.apply(quad.bounds));
        }
    }
    return box;
}

double area(const Rect& box) {
    return box.isEmpty() ? 0 : box.width * box.height;
}

} // namespace

class SeeThrough::Glimpses : public DisplayObject {
public:
    Glimpses() {
        name = "glimpses";
        mouseEnabled = false;
    }

    struct Glimpse {
        WeakRef<const DisplayObject> thing;
        Rect window; // the face that lies on it
    };
    std::vector<Glimpse> shown;

protected:
    // Each thing as it is drawn where it is, so its own fading and the game's count and the layer's do not.
    void drawOver(std::vector<Quad>& quads, double /*opacity*/) const override {
        for (const Glimpse& glimpse : shown) {
            if (const DisplayObject* thing = glimpse.thing.get()) {
                thing->drawAsShown(quads, glimpse.window);
            }
        }
    }
};

SeeThrough::SeeThrough() : glimpseLayer(make<Glimpses>()) {}

SeeThrough::~SeeThrough() = default;

DisplayObject& SeeThrough::glimpses() const {
    return *glimpseLayer;
}

void SeeThrough::add(const DisplayObject& face, DisplayObject& holder, Lets lets) {
    covers.push_back({&face, &holder, lets});
}

void SeeThrough::update(std::span<const DisplayObject* const> steered,
                        std::span<const DisplayObject* const> wanted) {
    ++tick;
    // What lies beyond the screen's edge is hidden anyway: a face must let the rest through.
    const Rect screen = stage().view();
    struct Thing {
        Rect box;
        Rect before; // on the tick before, or empty
    };
    std::map<const DisplayObject*, Rect> boxes;
    std::vector<Thing> steeredThings;
    for (const DisplayObject* each : steered) {
        const Rect box = drawnBox(*each, true).intersection(screen);
        const auto before = lastBoxes.find(each);
        steeredThings.push_back({box, before == lastBoxes.end() ? Rect{} : before->second});
        boxes[each] = box;
    }
    lastBoxes = std::move(boxes);
    std::vector<std::pair<const DisplayObject*, Rect>> wantedThings;
    for (const DisplayObject* each : wanted) {
        wantedThings.emplace_back(each, drawnBox(*each, true).intersection(screen));
    }
    glimpseLayer->shown.clear();
    std::vector<Rect> faceBoxes;
    for (const Cover& cover : covers) {
        faceBoxes.push_back(cover.face && cover.holder ? drawnBox(*cover.face, false) : Rect{});
    }
    // Of what shows of a thing, the share that a face covers; the faces lie side by side.
    const auto shareUnder = [](const Rect& faceBox, const Rect& box) {
        return area(box) > 0 ? area(box.intersection(faceBox)) / area(box) : 0;
    };
    std::vector<double> underAll; // the share of each thing that all the faces together cover
    for (const Thing& thing : steeredThings) {
        double share = 0;
        for (const Rect& faceBox : faceBoxes) {
            share += shareUnder(faceBox, thing.box);
        }
        underAll.push_back(share);
    }
    for (std::size_t coverIndex = 0; coverIndex < covers.size(); ++coverIndex) {
        Cover& cover = covers[coverIndex];
        const Rect& faceBox = faceBoxes[coverIndex];
        if (!cover.face || !cover.holder) {
            continue;
        }
        const auto share = [&](const Rect& box) { return shareUnder(faceBox, box); };
        // Hidden by this face, or on the way behind it, or by it and its neighbours together.
        const auto isHidden = [&](const Thing& thing) {
            const double now = share(thing.box);
            const double together = underAll[&thing - steeredThings.data()];
            return now >= HIDING_SHARE ||
                   (now >= APPROACHING_SHARE && (now > share(thing.before) || together >= HIDING_SHARE));
        };
        const auto isStillBehind = [&](const Thing& thing) { return share(thing.box) >= LINGERING_SHARE; };
        look(cover, std::ranges::any_of(steeredThings, isHidden),
             std::ranges::any_of(steeredThings, isStillBehind), tick);
        const auto showThrough = [&](const DisplayObject* thing, const Rect& box) {
            if (box.intersects(faceBox)) {
                glimpseLayer->shown.push_back({thing, faceBox});
            }
        };
        // A cover that may not change its look yet, or not again this minute, shows the player's own through
        // a window all the same.
        if (!cover.isSeeThrough && cover.behindTicks >= DELAY_TICKS) {
            for (std::size_t index = 0; index < steered.size(); ++index) {
                showThrough(steered[index], steeredThings[index].box);
            }
        }
        if (cover.lets == EVERYTHING) {
            for (const auto& [thing, box] : wantedThings) {
                showThrough(thing, box);
            }
        }
    }
}

void SeeThrough::look(Cover& cover, bool isHiding, bool isLingering, int tick) {
    cover.behindTicks = isHiding ? cover.behindTicks + 1 : 0;
    cover.clearTicks = isHiding || (cover.isSeeThrough && isLingering) ? 0 : cover.clearTicks + 1;
    ++cover.lookTicks;
    std::erase_if(cover.changes, [&](int change) { return change <= tick - MINUTE_TICKS; });
    const int changes = static_cast<int>(cover.changes.size());
    const bool isSettled = cover.lookTicks >= SHORTEST_LOOK_TICKS;
    // A fade needs room for its return among the changes of the minute.
    const bool fades = !cover.isSeeThrough && isSettled && cover.behindTicks >= DELAY_TICKS &&
                       changes <= CHANGES_A_MINUTE - 2;
    const bool returns = cover.isSeeThrough && isSettled && cover.clearTicks >= CLEAR_TICKS;
    if (fades || returns) {
        cover.isSeeThrough = fades;
        cover.lookTicks = fades ? 0 : -RETURN_TICKS; // the full look begins once it is back
        cover.changes.push_back(tick);
    }
    DisplayObject& holder = *cover.holder;
    if (cover.isSeeThrough) {
        holder.alpha = std::max(SEE_THROUGH_ALPHA, holder.alpha - (1 - SEE_THROUGH_ALPHA) / FADE_TICKS);
    } else {
        const double alpha = holder.alpha + (1 - SEE_THROUGH_ALPHA) / RETURN_TICKS;
        holder.alpha = alpha > 1 - 1e-9 ? 1 : alpha;
    }
}

void SeeThrough::release() {
    for (const Cover& cover : std::exchange(covers, {})) {
        if (cover.holder) {
            cover.holder->alpha = 1;
        }
    }
    glimpseLayer->shown.clear();
    glimpseLayer->removeFromParent();
}

} // namespace zorvane
