#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/weak_ref.h"
#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

class Agenda;
class Canvas;

/// The number by which a node or an action is found again. Any enum converts to it.
struct Tag {
    int value = -1;

    constexpr Tag() = default;
    constexpr Tag(int number) : value(number) {}
    template <class Enum>
    requires std::is_enum_v<Enum>
    constexpr Tag(Enum named) : value(static_cast<int>(named)) {}

    friend bool operator==(Tag, Tag) = default;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Keep one of these in place of a pointer: it turns null when the node leaves the tree.
template <class T>
using NodeRef = base::WeakRef<T>;

/// A member of the tree that is drawn, touched and animated. A parent owns its children.
///
/// A removed node stops at once, with everything below it, but is destroyed only when the current
/// frame or input has been handled. So any callback may remove any node, its own included.
class Node : public base::Referable {
public:
    Node();
    virtual ~Node();

    // The tree.

    template <class T, class... Args>
    T& add(Args&&... arguments) {
        auto made = std::make_unique<T>(std::forward<Args>(arguments)...);
        T& node = *made;
        addChild(std::move(made));
        return node;
    }
    Node& addChild(std::unique_ptr<Node> node);
    void removeFromParent();
    /// Removes the first child with that tag, if there is one. The absence of a tag names none.
    void removeChild(Tag tag);
    void removeAllChildren();

    Node* parent() const { return parent_; }
    /// In drawing order: by z-order, then by age. Do not add or remove while iterating.
    const std::vector<std::unique_ptr<Node>>& children() const;
    Node* child(Tag tag) const;
    Node* childNamed(std::string_view name) const;
    /// The first node with that tag at any depth below.
    Node* descendant(Tag tag) const;

    // Identity.

    int id() const { return id_; }
    virtual std::string_view typeName() const { return "Node"; }
    Tag tag() const { return tag_; }
    void setTag(Tag tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Place and look. Children are placed from their parent's bottom left corner.

    Vec2 position() const { return position_; }
    void setPosition(Vec2 position) { change(position_, position); }
    /// The point, in fractions of the size, that sits at the position. Plain nodes, layouts and
    /// lists start with the bottom left corner, everything else with the centre.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor) { change(anchor_, anchor); }
    /// Before scaling.
    Size size() const { return size_; }
    virtual void setSize(Size size) { change(size_, size); }
    Vec2 scale() const { return scale_; }
    void setScale(float both) { setScale(both, both); }
    void setScale(float x, float y) { change(scale_, Vec2{x, y}); }
    /// Degrees clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { change(rotation_, degrees); }
    /// Children below 0 are drawn behind their parent.
    int zOrder() const { return zOrder_; }
    void setZOrder(int zOrder);
    bool visible() const { return visible_; }
    void setVisible(bool visible) { change(visible_, visible); }
    /// 0 to 255; it fades the children too.
    int opacity() const { return opacity_; }
    void setOpacity(int opacity) { change(opacity_, opacity); }
    /// Multiplies this node's own picture or text, not its children's.
    Color tint() const { return tint_; }
    void setTint(Color tint) { change(tint_, tint); }
    /// Whether children are cut off, for eye and finger, at this node's edges.
    bool clipping() const { return clipping_; }
    void setClipping(bool clipping) { change(clipping_, clipping); }

    Transform toParent() const;
    Transform toWorld() const;
    Rect worldRect() const { return toWorld()(Rect{{}, size_}); }

    // Time. Whatever is started here ends when the node is removed.

    void run(Action action, Tag tag = {});
    bool isRunning(Tag actionTag) const;
    /// Stops every action with that tag.
    void stopAction(Tag actionTag);
    void stopAllActions();

    /// A repeating timer. Scheduling a key again only changes its interval.
    void schedule(std::string_view key, Seconds interval, std::function<void()> callback);
    void scheduleOnce(std::string_view key, Seconds delay, std::function<void()> callback);
    bool isScheduled(std::string_view key) const;
    void unschedule(std::string_view key);
    void unscheduleAll();
    /// Has update() called every frame.
    void scheduleUpdate();
    virtual void update(Seconds /*elapsed*/) {}
    /// Stops every action and timer of this node and of all below it.
    void cleanup();

    // Touch. The topmost touch-enabled node under the finger takes the whole touch.

    bool touchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    /// The node that a touch at this point of the parent reaches, among this one and those below.
    Node* hitTest(Vec2 inParent);
    virtual void onTouch(TouchPhase /*phase*/, Vec2 /*local*/) {}

    /// Draws this node alone, in its own coordinates.
    virtual void draw(Canvas& /*canvas*/) const {}

protected:
    virtual Rect touchArea() const { return {{}, size_}; }

    /// Sets a member that shows, and asks for a new frame if it really changed.
    template <class T>
    static void change(T& member, const T& value) {
        if (member == value) return;
        member = value;
        requestRedraw();
    }
    static void requestRedraw();

private:
    friend class Director;
    Agenda& agenda();
    void startTimer(std::string_view key, Seconds interval, bool repeats,
                    std::function<void(Seconds)> callback);
    void retire();

    int id_;
    Tag tag_;
    std::string name_;
    Node* parent_ = nullptr;
    mutable std::vector<std::unique_ptr<Node>> children_;
    mutable bool sorted_ = true;
    std::unique_ptr<Agenda> agenda_;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    Vec2 scale_{1, 1};
    float rotation_ = 0;
    int zOrder_ = 0;
    int opacity_ = 255;
    Color tint_;
    bool visible_ = true;
    bool clipping_ = false;
    bool touchEnabled_ = false;
};

/// The root of a screen, as large as the view. typeName() gives the scene's class name.
class Scene : public Node {
public:
    Scene() { Node::setSize(kVisibleSize); }
    std::string_view typeName() const override { return "Scene"; }

    /// Just after the scene became the running one.
    virtual void onEnter() {}
    /// Just before it is destroyed, while its nodes still exist.
    virtual void onExit() {}
    virtual void onBackKey() {}
};

}  // namespace engine
