/*
 * Keeps the tree of display objects and answers what it covers, what a press hits and which quads
 * are to be drawn. Each object owns its children by reference and points back to its parent, and
 * the two links are changed together in addChildAt, removeChild and removeChildren. Measuring, hit
 * testing and drawing all walk down this tree: the first and last multiply matrices on the way,
 * while hit testing turns the point into each child's coordinates. Position, scale and rotation
 * are stored apart, and the matrix is worked out from them when needed.
 */
#include "runtime/display_object.hpp"

#include "platform/clock.hpp"
#include "runtime/art_error.hpp"
#include "runtime/text_field.hpp"

#include <algorithm>

namespace zorvane {

namespace {

constexpr int PAINTING_TICKS = 4;

int objectsAlive = 0;

} // namespace

DisplayObject::DisplayObject() {
    ++objectsAlive;
}

DisplayObject::~DisplayObject() {
    // Children that others still hold must not keep a pointer to this parent.
    removeChildren();
    --objectsAlive;
}

int DisplayObject::liveCount() {
    return objectsAlive;
}

// Scales first, then turns, then moves. Without rotation the off-diagonal entries are exactly 0,
// which draw() tests for.
Matrix DisplayObject::transform() const {
    if (rotation == 0) {
        return {scaleX, 0, 0, scaleY, x, y};
    }
    const Matrix turn = Matrix::rotation(rotation);
    return {turn.a * scaleX, turn.b * scaleX, turn.c * scaleY, turn.d * scaleY, x, y};
}

// Splits the matrix into scales and an angle; a skew is not kept. {-2, 0, 0, 1} becomes scaleX -2
// with no rotation, and {1, 0, 0, -1} becomes scaleY -1.
void DisplayObject::setTransform(const Matrix& matrix) {
    // A mirror image is a negative scaleX, as the games write it, unless it is plainly upside down.
    const bool isMirrored = matrix.determinant() < 0;
    const bool isUpsideDown = isMirrored && matrix.b == 0 && matrix.a > 0;
    const double facing = isMirrored && !isUpsideDown ? -1 : 1;
    x = matrix.tx;
    y = matrix.ty;
    scaleX = facing * std::hypot(matrix.a, matrix.b);
    scaleY = (isUpsideDown ? -1 : 1) * std::hypot(matrix.c, matrix.d);
    // Multiplying by `facing` takes the mirroring out of the angle, which would otherwise come out
    // as 180 degrees for a plain mirror image.
    rotation = toDegrees(std::atan2(facing * matrix.b, facing * matrix.a));
}

Matrix DisplayObject::stageTransform() const {
    return owner ? owner->stageTransform() * transform() : transform();
}

// Measured without this object's own transform, which callers put into `into`. Hidden and
// transparent children count too.
Rect DisplayObject::bounds(const Matrix& into) const {
    const Quad* quad = content();
    Rect box = quad ? into.apply(quad->bounds) : Rect{};
    for (const auto& each : childList) {
        box = box.united(each->bounds(into * each->transform()));
    }
    return mask ? box.intersection(into.apply(*mask)) : box;
}

Rect DisplayObject::boundsIn(const DisplayObject& space) const {
    return bounds(space.stageTransform().inverted() * stageTransform());
}

void DisplayObject::setWidth(double width) {
    // The natural width leaves out the object's own scale, so setting the same width twice gives
    // the same result. At 50 wide with scaleX -1, a width of 100 gives -2: copysign keeps the
    // mirroring. An object without width is left as it is.
    if (const double natural = bounds().width; natural > 0) {
        scaleX = std::copysign(std::max(width, 0.0) / natural, scaleX);
    }
}

void DisplayObject::setHeight(double height) {
    if (const double natural = bounds().height; natural > 0) {
        scaleY = std::copysign(std::max(height, 0.0) / natural, scaleY);
    }
}

bool DisplayObject::isOnStage() const {
    // Only the topmost ancestor's isRoot decides, so a detached tree is not on stage.
    return owner ? owner->isOnStage() : isRoot;
}

bool DisplayObject::contains(const DisplayObject& descendant) const {
    // Climbs from the descendant through its parents. An object contains itself.
    return &descendant == this || (descendant.owner && contains(*descendant.owner));
}

int DisplayObject::getChildIndex(const DisplayObject& child) const {
    const auto found = std::ranges::find(childList, &child, &Ref<DisplayObject>::get);
    return found == childList.end() ? -1 : static_cast<int>(found - childList.begin());
}

void DisplayObject::addChild(const Ref<DisplayObject>& child) {
    addChildAt(child, numChildren());
}

void DisplayObject::addChildAt(const Ref<DisplayObject>& child, int index) {
    const Ref<DisplayObject> moved = child; // the argument may be an entry of the list that it leaves
    // Asked before the child leaves its old parent, so that a move from one place on stage to
    // another is not announced as an arrival.
    const bool wasOnStage = moved->isOnStage();
    moved->removeFromParent();
    // The index counts in the list after the child has left its old place, which matters when it
    // moves within the same parent. Indices out of range are clamped to the ends.
    childList.insert(childList.begin() + std::clamp(index, 0, numChildren()), moved);
    moved->owner = this;
    if (!wasOnStage && isOnStage()) {
        moved->announceAddedToStage();
    }
}

void DisplayObject::removeChild(DisplayObject& child) {
    // A child of another parent is left alone. The erasing may drop the last reference, so a
    // caller that goes on using the child must hold its own.
    if (child.owner == this) {
        const Reprieve whileErasing;
        child.owner = nullptr;
        childList.erase(childList.begin() + getChildIndex(child));
    }
}

void DisplayObject::removeChildren() {
    const Reprieve whileErasing;
    for (const auto& each : childList) {
        each->owner = nullptr;
    }
    childList.clear();
}

void DisplayObject::removeFromParent() {
    if (owner) {
        owner->removeChild(*this);
    }
}

void DisplayObject::announceAddedToStage() {
    const Reprieve untilAnnounced;
    // Listeners may change childList, which would break a loop over it. The object itself is told
    // before its children.
    const auto present = childList; // children that the listeners add are told as they are added
    dispatchEvent({Event::ADDED_TO_STAGE, this});
    for (const auto& each : present) {
        each->announceAddedToStage();
    }
}

// Follows names separated by dots: "window.title" looks for "window" here and for "title" in it.
// The first child with a matching name decides; later ones of the same name are not tried.
DisplayObject* DisplayObject::findPath(std::string_view path) const {
    const std::size_t dot = path.find('.');
    for (const auto& each : childList) {
        if (each->name == path.substr(0, dot)) {
            return dot == std::string_view::npos ? each.get() : each->findPath(path.substr(dot + 1));
        }
    }
    return nullptr;
}

TextField& DisplayObject::text(std::string_view path) const {
    return child<TextField>(path);
}

std::string DisplayObject::describe() const {
    return '"' + name + '"';
}

void DisplayObject::reportMissing(std::string_view path) const {
    const std::string quoted = '"' + std::string(path) + '"';
    // Tells a path that leads nowhere from one that leads to an object of another class.
    throw ArtError(findPath(path)
                       ? "the child " + quoted + " of " + describe() + " is not of the expected class"
                       : describe() + " has no child " + quoted);
}

DisplayObject* DisplayObject::pressTargetAt(Point point) {
    return hitAt(point).target;
}

// The point is in this object's own coordinates. The result tells apart being covered and having a
// target: an unnamed label on a button is covered but gives no target, so the press goes to the
// button.
DisplayObject::Hit DisplayObject::hitAt(Point point) {
    // A scale of 0 leaves no area to hit, and its matrix has no inverse. Alpha is not asked, so a
    // transparent object can still be hit.
    if (!visible || scaleX == 0 || scaleY == 0 || (mask && !mask->contains(point))) {
        return {};
    }
    const Quad* quad = content();
    bool isCovered = quad && quad->bounds.contains(point);
    // From the last child to the first, because later children are drawn on top.
    for (auto each = childList.rbegin(); each != childList.rend(); ++each) {
        const Hit hit = (*each)->hitAt((*each)->transform().inverted().apply(point));
        if (hit.target && mouseChildren && !isDecoration) {
            return hit;
        }
        isCovered |= hit.isCovered;
    }
    return {isCovered, isCovered && mouseEnabled && !isDecoration ? this : nullptr};
}

void DisplayObject::paintBeforeShowing() {
    // Called at tick 100, this holds back drawing until tick 104. A firstTickDrawn of 0 means no
    // wait.
    firstTickDrawn = Clock::ticks() + PAINTING_TICKS;
}

bool DisplayObject::isDrawn() const {
    return visible && alpha > 0 && (firstTickDrawn == 0 || Clock::ticks() >= firstTickDrawn);
}

// Adds quads from back to front: own content, then children, then drawOver. `opacity` already
// includes this object's alpha. The clips are passed by value, so a mask cuts this object and what
// is under it, but not its siblings.
void DisplayObject::draw(std::vector<Quad>& quads, const Matrix& into, double opacity,
                         std::optional<Rect> clip, std::optional<TurnedClip> turnedClip) const {
    if (mask) {
        clip = clip ? clip->intersection(into.apply(*mask)) : into.apply(*mask);
        if (clip->isEmpty()) {
            return;
        }
        // Turned, the mask is no longer the box around it. A turned mask inside another one takes its
        // place, and the outer one then cuts only by the box around it.
        if (into.b != 0 || into.c != 0) {
            turnedClip = TurnedClip{*mask, into};
        }
    }
    if (const Quad* quad = content(); quad && quad->alpha > 0 && !quad->bounds.isEmpty()) {
        quads.push_back(
            {quad->artwork, quad->bounds, into, quad->color, quad->alpha * opacity, clip, turnedClip});
    }
    for (const auto& each : childList) {
        if (each->isDrawn()) {
            // Opacities multiply on the way down, 0.5 inside 0.5 giving 0.25. An alpha above 1
            // counts as 1.
            each->draw(quads, into * each->transform(), opacity * std::min(each->alpha, 1.0), clip,
                       turnedClip);
        }
    }
    drawOver(quads, opacity);
}

void DisplayObject::drawAsShown(std::vector<Quad>& quads, Rect within) const {
    if (!isOnStage()) {
        return;
    }
    double opacity = 1;
    // Gathers what draw() would have received on the way down from the root: an alpha of 0.5 in a
    // parent of 0.8 gives 0.4. One ancestor that is not drawn hides the object.
    for (const DisplayObject* each = this; each && !each->isRoot; each = each->owner) {
        if (!each->isDrawn()) {
            return;
        }
        opacity *= std::min(each->alpha, 1.0);
        // The object's own mask is left to draw(), which applies it itself.
        if (each->mask && each != this) {
            within = within.intersection(each->stageTransform().apply(*each->mask));
        }
    }
    if (!within.isEmpty()) {
        draw(quads, stageTransform(), opacity, within);
    }
}

// Collects the artwork that is not drawn now, at full opacity and without masks. Once an object is
// hidden, everything below it counts as hidden.
void DisplayObject::foresee(std::vector<Quad>& quads, const Matrix& into, bool isHidden) const {
    if (const Quad* quad = isHidden ? content() : nullptr; quad && quad->artwork && !quad->bounds.isEmpty()) {
        quads.push_back({quad->artwork, quad->bounds, into, quad->color, 1, {}});
    }
    for (const auto& each : childList) {
        const bool isShrunk = each->scaleX == 0 || each->scaleY == 0; // and most likely about to grow
        // A scale of 0 would flatten the quads to nothing, so such a child is taken at its
        // position with scale 1 and no rotation.
        each->foresee(quads, into * (isShrunk ? Matrix::translation(each->x, each->y) : each->transform()),
                      isHidden || isShrunk || !each->isDrawn());
    }
}

} // namespace zorvane
