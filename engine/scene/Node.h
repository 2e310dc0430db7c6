#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Events.h"
#include "engine/core/Geometry.h"
#include "engine/input/Input.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class DrawList;
struct DrawState;
struct Paint;

template <class T>
using Ref = std::shared_ptr<T>;
template <class T>
using Weak = std::weak_ptr<T>;

namespace anchor {
inline constexpr Vec2 kCorner{0, 0};
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};
} // namespace anchor

// An element of the scene tree. A parent owns its children. A node that is removed lives to the end of the frame, so
// a handler may remove the very window that it belongs to; whatever may outlive that must hold the node weakly.
class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int kNoTag = -1;

    Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    // --- The tree

    template <class T>
    T& add(Ref<T> child, int z = 0, int tag = kNoTag)
    {
        T& added = *child;
        adopt(std::move(child), z, tag);
        return added;
    }

    // Adds a child whose tag is also its drawing order.
    template <class T>
    T& addTagged(Ref<T> child, int tag)
    {
        return add(std::move(child), tag, tag);
    }

    // Removal ends the actions, timers and listeners of the node and of everything in it.
    void removeFromParent();
    void removeChild(int tag);
    void removeChild(std::string_view name);
    void removeAllChildren();

    Node* parent() const { return _parent; }
    bool isOnStage() const { return _onStage; }

    // In drawing order. Adding, removing or looking up a child may reorder the list.
    const std::vector<Ref<Node>>& children() const;

    // The first child in drawing order with the tag or name; null if there is none or if it is not a T. A name that
    // starts with "//" is searched for at any depth.
    template <class T = Node>
    T* child(int tag) const
    {
        return dynamic_cast<T*>(findTagged(tag));
    }
    template <class T = Node>
    T* child(std::string_view name) const
    {
        return dynamic_cast<T*>(findNamed(name));
    }

    // The nearest node above this one that is a T.
    template <class T>
    T* ancestor() const
    {
        for (Node* node = _parent; node; node = node->_parent) {
            if (auto* found = dynamic_cast<T*>(node))
                return found;
        }
        return nullptr;
    }

    // Everything below this node, parents before their children. `visit` must not change the tree.
    void forEachDescendant(const std::function<void(Node&)>& visit) const;

    int tag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    const std::string& name() const { return _name; }
    void setName(std::string_view name) { _name = name; }

    int localOrder() const { return _localOrder; }
    void setLocalOrder(int z);
    // A node with the global order 0 takes its parent's.
    float globalOrder() const { return _globalOrder; }
    void setGlobalOrder(float order) { _globalOrder = order; }
    float effectiveGlobalOrder() const;

    // --- Place and shape. A position counts from the lower left corner of the parent's box.

    Vec2 position() const { return _position; }
    virtual void setPosition(Vec2 position);
    Size size() const { return _size; }
    virtual void setSize(Size size);
    float width() const { return _size.width; }
    float height() const { return _size.height; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 scale() const { return _scale; }
    void setScale(Vec2 scale);
    void setScale(float scale) { setScale({scale, scale}); }
    float rotation() const { return _rotation; }
    void setRotation(float degreesClockwise);

    const Affine& toParent() const;
    Affine toWorld() const;
    Vec2 localPoint(Vec2 worldPoint) const { return toWorld().inverse().apply(worldPoint); }
    Rect boundingBox() const { return toParent().bounds(Rect::of(_size)); }
    Rect worldBox() const { return toWorld().bounds(Rect::of(_size)); }

    // --- Looks. Visibility passes to the children; colour, opacity and greyness do not.

    bool isVisible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }
    bool isShowing() const; // visible, inside visible parents, and on stage
    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }
    std::uint8_t opacity() const { return _opacity; }
    void setOpacity(int opacity);
    bool isGrey() const { return _grey; }
    void setGrey(bool grey) { _grey = grey; }

    // Adds this node and everything in it to the frame.
    void render(DrawList& list, const Affine& parentToWorld);

    // --- Time. Actions, timers and updates run while the node is on stage; those started earlier wait.

    void run(Action action, int tag = kNoTag);
    // Stops the actions with the tag, and runs this one in their place.
    void runInstead(Action action, int tag);
    void stopAction(int tag);
    void stopAllActions();
    int runningActionCount() const;

    // Timers are apart from actions: they are neither counted nor stopped with them. A key replaces its pending timer.
    void schedule(std::string_view key, Action action);
    void scheduleOnce(std::string_view key, float delay, std::function<void()> callback);
    void scheduleEvery(std::string_view key, float interval, std::function<void()> callback);
    void unschedule(std::string_view key);

    // Has `update` called in every frame.
    void scheduleUpdate();

    // Listens to an event until this node is removed or destroyed. The handler takes the payload, or nothing.
    template <class Handler>
    void hear(std::string_view event, Handler handler)
    {
        _listeners.push_back(listen(event, std::move(handler)));
    }

    // --- Input

    bool isTouchEnabled() const { return _touchEnabled; }
    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    void setSwallowsTouches(bool swallows) { _swallowsTouches = swallows; }

protected:
    // The second phase of construction, run by `make` once the node can be referred to weakly.
    virtual void init() {}
    virtual void onEnter() {}
    // The node is still in its parent, but its listeners have ended.
    virtual void onExit() {}
    virtual void update(float /*seconds*/) {}

    virtual void draw(DrawList& /*list*/, const Affine& /*toWorld*/) {}
    // Narrows where this node and its children are drawn.
    virtual void restrict(DrawList& /*list*/, DrawState& /*state*/, const Affine& /*toWorld*/) {}
    Paint paint() const;

    // Whether a finger at this place is on the node. By default, inside its box.
    virtual bool isHit(Vec2 worldPoint) const;
    virtual void touchBegan(const Touch&) {}
    virtual void touchMoved(const Touch&) {}
    // The finger lifted on the node. If it lifted elsewhere, or the node has been hidden, disabled or covered
    // meanwhile, the touch is cancelled instead.
    virtual void touchEnded(const Touch&) {}
    virtual void touchCancelled(const Touch&) {}
    // Each says whether it used the input.
    virtual bool wheelTurned(Vec2 /*worldPoint*/, float /*notches*/) { return false; }
    virtual bool keyPressed(Key) { return false; }

    // Its children are drawn and touched only inside its box.
    void setClipsChildren(bool clips) { _clipsChildren = clips; }
    // It also follows the touches that a node inside it swallows.
    void setWatchesChildTouches(bool watches) { _watchesChildTouches = watches; }
    // It is placed by its lower left corner, whatever point it scales and turns about.
    void setPlacedByCorner(bool byCorner);
    // It and its children are drawn this much larger about its centre. Where it can be touched stays the same.
    void setSwell(float swell) { _swell = swell; }
    float swell() const { return _swell; }

private:
    friend class Director;
    friend class TouchRouter;
    template <class T, class... Args>
    friend Ref<T> make(Args&&... args);

    struct Running;

    void adopt(Ref<Node> child, int z, int tag);
    Node* findTagged(int tag) const;
    Node* findNamed(std::string_view name) const;
    void renderContent(DrawList& list, const Affine& toWorld);

    void enterStage();
    void leaveStage();
    void endActivities();
    void notifyExit();

    void start(Action action, int tag, std::string_view timerKey);
    void wake();
    // Returns whether the node needs another tick.
    bool tick(float seconds);

    Node* _parent = nullptr;
    mutable std::vector<Ref<Node>> _children;
    std::vector<std::unique_ptr<Running>> _running;
    std::vector<Listener> _listeners;
    std::string _name;

    mutable Affine _toParent;
    Vec2 _position;
    Vec2 _anchor;
    Vec2 _scale{1, 1};
    Size _size;
    float _rotation = 0;
    float _swell = 1;
    float _globalOrder = 0;
    int _localOrder = 0;
    int _tag = kNoTag;
    std::uint64_t _arrival = 0;

    Color _color;
    std::uint8_t _opacity = 255;
    bool _grey = false;
    bool _visible = true;
    bool _placedByCorner = false;
    bool _clipsChildren = false;
    bool _touchEnabled = false;
    bool _swallowsTouches = true;
    bool _watchesChildTouches = false;
    bool _onStage = false;
    bool _updates = false;
    bool _awake = false;
    mutable bool _transformStale = false;
    mutable bool _orderStale = false;
};

// Constructs a node and runs its `init`.
template <class T, class... Args>
Ref<T> make(Args&&... args)
{
    auto node = std::make_shared<T>(std::forward<Args>(args)...);
    static_cast<Node&>(*node).init();
    return node;
}

template <class T>
Ref<T> refTo(T& node)
{
    return std::static_pointer_cast<T>(node.shared_from_this());
}

template <class T>
Weak<T> weakTo(T& node)
{
    return refTo(node);
}

// The node, if it still exists and is on stage.
template <class T>
T* onStage(const Weak<T>& node)
{
    const Ref<T> held = node.lock();
    return held && held->isOnStage() ? held.get() : nullptr;
}

// Derives `Self` from `Base`, with setters that chain and keep the type:
//     Sprite& coin = panel.add(Sprite::fromFrame("coin.png")).at(30, 20).named("coin");
template <class Self, class Base>
class Fluent : public Base {
public:
    using Base::Base;

    Self& at(Vec2 position) { return this->setPosition(position), self(); }
    Self& at(float x, float y) { return at({x, y}); }
    // At the centre of the parent, which the node must already have.
    Self& centred(Vec2 offset = {}) { return at(this->parent()->size().centre() + offset); }
    Self& anchored(Vec2 anchor) { return this->setAnchorPoint(anchor), self(); }
    Self& sized(Size size) { return this->setSize(size), self(); }
    Self& scaled(float scale) { return this->setScale(scale), self(); }
    Self& scaled(float x, float y) { return this->setScale({x, y}), self(); }
    Self& rotated(float degrees) { return this->setRotation(degrees), self(); }
    Self& named(std::string_view name) { return this->setName(name), self(); }
    Self& tinted(Color color) { return this->setColor(color), self(); }
    Self& faded(int opacity) { return this->setOpacity(opacity), self(); }
    Self& greyed(bool grey = true) { return this->setGrey(grey), self(); }
    Self& hidden(bool hide = true) { return this->setVisible(!hide), self(); }
    Self& raised(float globalOrder) { return this->setGlobalOrder(globalOrder), self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// A node that only holds others.
class Group final : public Fluent<Group, Node> {
public:
    static Ref<Group> create() { return make<Group>(); }
};

} // namespace engine
