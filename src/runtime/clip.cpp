/*
 * Builds a clip's children from the layers of its symbol and keeps them in step with the current
 * frame. Jumps and ticks both end in showFrame, which enters, moves and removes layers; an object
 * is made when its layer is first entered and is kept for later frames. Playing clips stand in one
 * shared list that advanceAll walks once a tick, and only there do stop frames and frame scripts
 * take effect. A symbol with a class name is made by the factory bound to that name, so binding
 * has to come before the first instance.
 */
#include "runtime/clip.hpp"

#include "runtime/art_error.hpp"
#include "runtime/picture.hpp"
#include "runtime/shape.hpp"

#include <algorithm>
#include <map>

namespace zorvane {

namespace {

// Holds a clip at most once, as its isListed tells. A stopped clip stays listed until the next
// advanceAll, so playing again before then adds no second entry.
std::vector<WeakRef<Clip>> playingClips;
bool areTimelinesSuspended = false;
bool areClassesIgnored = false;

// The map is made on first use, because classes register from static objects in other source
// files, whose order of initialisation is not fixed.
std::map<std::string, Clip::Factory, std::less<>>& boundClasses() {
    static std::map<std::string, Clip::Factory, std::less<>> classes;
    return classes;
}

const Symbol& emptySymbol() {
    static const Symbol empty;
    return empty;
}

// Asks for its picture's bounds only once it is drawn or measured, which many a frame's art never is.
class PictureShape : public DisplayObject {
public:
    explicit PictureShape(std::shared_ptr<const Picture> picture) {
        picture->measureAhead(Workers::Urgency::Now);
        quad.artwork = std::move(picture);
    }

private:
    // The bounds are copied into the quad at each call, hence the mutable member.
    const Quad* content() const override {
        quad.bounds = quad.artwork->bounds();
        return &quad;
    }

    mutable Quad quad;
};

// Makes the object for a layer's content. std::visit needs an overload for each kind of content,
// so a new kind must get one here.
struct ChildMaker {
    using Child = Ref<DisplayObject>;

    Child operator()(const std::shared_ptr<const Picture>& picture) const {
        return make<PictureShape>(picture);
    }
    Child operator()(const Quad& quad) const { return make<Shape>(quad); }
    Child operator()(const Layer::Text& field) const { return make<TextField>(field.style, field.text); }
    Child operator()(const Layer::SymbolFile& file) const {
        return Clip::instantiate(Symbol::load(file.name));
    }
    Child operator()(const std::shared_ptr<Symbol>& inner) const { return Clip::instantiate(*inner); }
};

} // namespace

Clip::Clip() : Clip(emptySymbol()) {}

// The clip keeps a bare pointer to the symbol, which must outlive it. Since `frame` starts at 0,
// showFrame(1) does its full work, and a derived constructor finds the first frame's children in
// place.
Clip::Clip(const Symbol& symbol) : definition(&symbol), instances(symbol.instanceCount) {
    mask = symbol.mask;
    keyBinding = symbol.keyBinding;
    showFrame(1);
    if (symbol.playsAtOnce) {
        play();
    }
}

Ref<Clip> Clip::instantiate(const Symbol& symbol) {
    if (symbol.className.empty() || areClassesIgnored) {
        return make<Clip>(symbol);
    }
    if (!isBound(symbol.className)) {
        throw ArtError(symbol.name + " asks for the unknown class \"" + symbol.className + '"');
    }
    return boundClasses().at(symbol.className)(symbol);
}

void Clip::bindClass(std::string_view className, Factory factory) {
    // emplace keeps an existing entry, so the first factory bound to a name stays.
    boundClasses().emplace(className, factory);
}

bool Clip::isBound(std::string_view className) {
    return boundClasses().contains(className);
}

void Clip::ignoreClasses() {
    areClassesIgnored = true;
}

std::string Clip::describe() const {
    return definition->name + " (frame " + std::to_string(frame) + ')';
}

// The labels need not be sorted. With labels on frames 1 and 10, frame 7 gives the one of frame 1.
// The view points into the symbol.
std::string_view Clip::currentLabel() const {
    const std::pair<int, std::string>* nearest = nullptr;
    for (const auto& label : definition->labels) {
        if (label.first <= frame && (!nearest || label.first > nearest->first)) {
            nearest = &label;
        }
    }
    return nearest ? std::string_view(nearest->second) : std::string_view();
}

bool Clip::hasLabel(std::string_view label) const {
    return std::ranges::any_of(definition->labels, [&](const auto& known) { return known.second == label; });
}

void Clip::requireFrame(int target) const {
    if (target < 1 || target > totalFrames()) {
        throw ArtError(definition->name + " has no frame " + std::to_string(target));
    }
}

void Clip::gotoAndStop(int target) {
    // Checked before anything changes, so a jump that throws leaves the clip as it was.
    requireFrame(target);
    stop();
    showFrame(target);
}

void Clip::gotoAndPlay(int target) {
    requireFrame(target);
    // Comes before showFrame, so that code run by entering children can still stop the clip.
    play();
    showFrame(target);
}

void Clip::play() {
    playing = true;
    if (!std::exchange(isListed, true)) {
        playingClips.emplace_back(this);
    }
}

void Clip::addFrameScript(int target, Callback<> script) {
    requireFrame(target);
    std::erase_if(scripts, [&](const auto& entry) { return entry.first == target; });
    scripts.emplace_back(target, std::move(script));
}

// Only layers that come, go or move are touched, so whatever the code did to the others stays done.
void Clip::showFrame(int target) {
    if (std::exchange(frame, target) == target) {
        return;
    }
    // The nearest object shown below the current layer. The game may have moved a child to another
    // parent, so only those still in this clip count.
    const DisplayObject* below = nullptr;
    for (const Layer& layer : definition->layers) {
        if (!layer.showsOn(frame)) {
            continue;
        }
        const Instance& instance = instances[layer.instance];
        // Several layers can share an instance at different frames, so a change of layer counts as
        // entering even when the object is already there.
        if (instance.layer != &layer) {
            enter(layer, below);
        } else if (layer.placement.moves()) {
            place(*instance.object, layer);
        }
        if (instance.object->parent() == this) {
            below = instance.object.get();
        }
    }
    // Runs after the entering, when an instance taken over by another layer already points to that
    // one and is not removed. The object itself is kept, with its state, for when its layer
    // returns.
    for (Instance& instance : instances) {
        if (instance.layer && !instance.layer->showsOn(frame)) {
            removeChild(*instance.object);
            instance.layer = nullptr;
        }
    }
}

void Clip::enter(const Layer& layer, const DisplayObject* below) {
    Instance& instance = instances[layer.instance];
    const bool isNew = !instance.object;
    if (isNew) {
        instance.object = std::visit(ChildMaker{}, layer.content);
        instance.object->name = layer.name;
        // `|=` here and `&=` below keep a decoration mark or hidden state that the object's own
        // constructor has set.
        instance.object->isDecoration |= layer.name.empty();
        instance.object->visible &= !layer.startsHidden;
        if (!layer.keyBinding.empty()) {
            instance.object->keyBinding = layer.keyBinding;
        }
    }
    DisplayObject& object = *instance.object;
    // A fading layer may have left the alpha at, say, 0.3, and place() sets it only for layers
    // that fade.
    if (instance.layer && instance.layer->placement.fades()) {
        object.alpha = 1;
    }
    instance.layer = &layer;
    place(object, layer);
    if (auto* clip = layer.heldFrame.empty() ? nullptr : dynamic_cast<Clip*>(&object)) {
        clip->gotoAndStop(clip->symbol().frameNamed(layer.heldFrame));
    }
    // By now the object has its position and held frame, but it is not yet in this clip's child
    // list.
    if (isNew) {
        object.onPlaced();
    }
    const int index = below ? getChildIndex(*below) + 1 : 0;
    // addChildAt takes the object out before it inserts. With `below` at 2 and the object at 1,
    // index is 3, but `below` slips to 1, so the right place is 2.
    const bool leavesGapBelow = object.parent() == this && getChildIndex(object) < index;
    addChildAt(&object, leavesGapBelow ? index - 1 : index);
}

void Clip::place(DisplayObject& object, const Layer& layer) const {
    object.setTransform(layer.placement.transformAt(frame));
    if (layer.placement.fades()) {
        object.alpha = layer.placement.alphaAt(frame);
    }
}

void Clip::advance() {
    // Loops: of 5 frames, 4 leads to 5 and 5 to 1. A clip of one frame stays on it, and its script
    // runs at each tick.
    showFrame(frame % totalFrames() + 1);
    // Stops before the script runs, so the script can start the clip again.
    if (std::ranges::find(definition->stopFrames, frame) != definition->stopFrames.end()) {
        stop();
    }
    const auto script = std::ranges::find(scripts, frame, &decltype(scripts)::value_type::first);
    if (script != scripts.end()) {
        script->second();
    }
}

void Clip::advanceAll() {
    const Reprieve untilAdvanced;
    // The assignment inside the test also clears isListed for stopped clips, so that a later
    // play() lists them again.
    std::erase_if(playingClips,
                  [](const WeakRef<Clip>& clip) { return !clip || !(clip->isListed = clip->playing); });
    // Clips that start on the way join the end of the list and show their first frame for a whole tick.
    for (std::size_t i = 0, count = playingClips.size(); i < count && !areTimelinesSuspended; ++i) {
        // The script of an earlier clip may have stopped or destroyed this one since the list was
        // tidied.
        if (Clip* clip = playingClips[i].get(); clip && clip->playing) {
            clip->advance();
        }
    }
}

void Clip::suspendAll(bool isSuspended) {
    areTimelinesSuspended = isSuspended;
}

} // namespace zorvane
