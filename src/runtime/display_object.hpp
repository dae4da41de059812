// A node of the display tree: a transform, children in back-to-front order, bounds and hit tests.
#pragma once

#include "platform/scene.hpp"
#include "runtime/event.hpp"

#include <optional>
#include <string>

namespace zorvane {

class Clip;
class TextField;

class DisplayObject : public EventDispatcher {
public:
    ~DisplayObject() override;

    std::string name;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0; // degrees, clockwise
    double alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;  // when off, a press falls through to what lies below, or else to the parent
    bool mouseChildren = true; // when off, a press on a child targets this object
    std::optional<Rect> mask;  // in its own coordinates: only this much shows and takes presses
    std::string keyBinding;    // the desktop key that stands in for a finger on it

    Point position() const { return {x, y}; }
    void setPosition(Point point) { x = point.x, y = point.y; }
    void setScale(double scale) { scaleX = scaleY = scale; }
    Matrix transform() const; // into the parent's coordinates
    void setTransform(const Matrix& matrix);
    Matrix stageTransform() const;
    Point localToGlobal(Point point) const { return stageTransform().apply(point); }
    Point globalToLocal(Point point) const { return stageTransform().inverted().apply(point); }

    // Bounds and sizes count hidden children too. Sizes are in the parent's coordinates.
    Rect bounds(const Matrix& into = {}) const;
    Rect boundsIn(const DisplayObject& space) const;
    Rect stageBounds() const { return bounds(stageTransform()); }
    double width() const { return bounds(transform()).width; }
    double height() const { return bounds(transform()).height; }
    void setWidth(double width); // by scaling
    void setHeight(double height);
    bool hitTestObject(const DisplayObject& other) const {
        return stageBounds().intersects(other.stageBounds());
    }

    DisplayObject* parent() const { return owner; }
    bool isOnStage() const;
    // True for this object too.
    bool contains(const DisplayObject& descendant) const;
    // Copy the list before adding or removing children while walking it.
    const std::vector<Ref<DisplayObject>>& children() const { return childList; }
    int numChildren() const { return static_cast<int>(childList.size()); }
    int getChildIndex(const DisplayObject& child) const; // -1 for a stranger
    // Adding takes the child from its former parent, so adding it again brings it to the front.
    void addChild(const Ref<DisplayObject>& child);
    void addChildAt(const Ref<DisplayObject>& child, int index);
    void removeChild(DisplayObject& child); // does nothing for a stranger
    void removeChildren();
    void removeFromParent();

    // Makes a new child on top of the others.
    template <class T, class... Args>
    T& add(Args&&... args) {
        const Ref<T> created = make<T>(std::forward<Args>(args)...);
        addChild(created);
        return *created;
    }

    // The descendant at a dotted path of names ("window.title") on the current frames, or null.
    template <class T = Clip>
    T* find(std::string_view path) const {
        return dynamic_cast<T*>(findPath(path));
    }

    // The same, but its absence is an `ArtError`. A child placed by the art lives as long as its clip does,
    // even while off its frames or removed, so the reference may be kept in a member of that clip.
    template <class T = Clip>
    T& child(std::string_view path) const {
        T* found = find<T>(path);
        if (!found) {
            reportMissing(path);
        }
        return *found;
    }

    TextField& text(std::string_view path) const;

    // The object that a press at a point of this one's own coordinates targets, or null.
    DisplayObject* pressTargetAt(Point point);
    // Appends the quads of its content and visible children, seen through `into`.
    void draw(std::vector<Quad>& quads, const Matrix& into = {}, double opacity = 1,
              std::optional<Rect> clip = {}, std::optional<TurnedClip> turnedClip = {}) const;
    // Appends the quads that it adds to the picture where it stands on the stage, cut to `within` (in design
    // points): what `draw` of the stage would give of it, and nothing while it or an object above it is not
    // drawn.
    void drawAsShown(std::vector<Quad>& quads, Rect within) const;
    // Leaves it out of the next few pictures, while its art is painted. It takes presses all the same.
    void paintBeforeShowing();
    // Appends the quads that `draw` leaves out because they are hidden for now.
    void foresee(std::vector<Quad>& quads, const Matrix& into = {}, bool isHidden = false) const;

    // Names the object in error messages.
    virtual std::string describe() const;
    static int liveCount();

protected:
    DisplayObject();

    // What the object itself shows, apart from its children. One of alpha 0 only counts as an area.
    virtual const Quad* content() const { return nullptr; }
    // Appends what it draws over its children, placed in design points.
    virtual void drawOver(std::vector<Quad>& /*quads*/, double /*opacity*/) const {}
    // Called once, when the art that holds it has named and placed it.
    virtual void onPlaced() {}

    bool isRoot = false;
    // Text and unnamed art are part of their parent's picture, and no targets of their own.
    bool isDecoration = false;

private:
    friend class Clip;

    struct Hit {
        bool isCovered = false;
        DisplayObject* target = nullptr;
    };

    bool isDrawn() const;
    Hit hitAt(Point point);
    DisplayObject* findPath(std::string_view path) const;
    [[noreturn]] void reportMissing(std::string_view path) const;
    void announceAddedToStage();

    std::int64_t firstTickDrawn = 0;
    DisplayObject* owner = nullptr;
    std::vector<Ref<DisplayObject>> childList;
};

} // namespace zorvane
