/*
 * Keeps a tree of nodes and carries placement, drawing, stage membership and time through it.
 * Parents own their children by shared references, and children point back by a plain pointer.
 * Changes of order or placement mark a cached result stale, and the next reader rebuilds it. A
 * node on the stage is ticked by the Director while it has actions, timers or updates. Handlers
 * can change the tree and the action list in mid-loop, so stopping an action merely flags it, and
 * tick erases it later.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Actions.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cassert>

namespace engine {

// An action, or with a key a timer. A stopped one is kept until the next tick, because it may be in mid-call.
struct Node::Running {
    Action action;
    Performance performance;
    int tag;
    std::string timerKey;

    bool isAction() const { return timerKey.empty() && !performance.stopped; }
};

Node::Node() = default;

Node::~Node()
{
    // A child can outlive its parent through another reference, and its plain pointer would then
    // dangle.
    for (const Ref<Node>& child : _children)
        child->_parent = nullptr;
}

// --- The tree

void Node::adopt(Ref<Node> child, int z, int tag)
{
    assert(!child->_parent && "a node has one parent");
    static std::uint64_t arrivals = 0;
    child->_parent = this;
    child->_arrival = ++arrivals;
    child->_localOrder = z;
    if (tag != kNoTag)
        child->_tag = tag;

    // Comparing with the last child is enough: the list is either sorted or marked already, and
    // among equals the latest arrival belongs last.
    if (!_children.empty() && _children.back()->_localOrder > z)
        _orderStale = true;
    Node& added = *_children.emplace_back(std::move(child));
    if (_onStage)
        added.enterStage();
}

void Node::removeFromParent()
{
    if (!_parent)
        return;
    // This reference keeps the node alive when its parent lets go of what may be the last one.
    // Exit handlers run before that, while the parent can still be reached.
    const Ref<Node> self = shared_from_this();
    leaveStage();
    // An exit handler may have finished the job.
    if (_parent)
        std::erase(std::exchange(_parent, nullptr)->_children, self);
    if (Director::exists())
        Director::get().keepUntilFrameEnds(self);
}

void Node::removeChild(int tag)
{
    if (Node* found = findTagged(tag))
        found->removeFromParent();
}

void Node::removeChild(std::string_view name)
{
    if (Node* found = findNamed(name))
        found->removeFromParent();
}

void Node::removeAllChildren()
{
    while (!_children.empty())
        _children.back()->removeFromParent();
}

const std::vector<Ref<Node>>& Node::children() const
{
    if (!std::exchange(_orderStale, false))
        return _children;

    // An insertion sort: from one frame to the next only a few walkers overtake their neighbours.
    const auto drawnBefore = [](const Ref<Node>& a, const Ref<Node>& b) {
        return a->_localOrder != b->_localOrder ? a->_localOrder < b->_localOrder : a->_arrival < b->_arrival;
    };
    for (auto next = _children.begin(); next != _children.end(); ++next) {
        // With orders 1, 2, 5, 3, the 3 finds its place before the 5, and the rotation moves it
        // there and the 5 back by one.
        if (next != _children.begin() && drawnBefore(*next, next[-1]))
            std::rotate(std::upper_bound(_children.begin(), next, *next, drawnBefore), next, next + 1);
    }
    return _children;
}

Node* Node::findTagged(int tag) const
{
    const auto found = std::ranges::find(children(), tag, &Node::_tag);
    return found == _children.end() ? nullptr : found->get();
}

Node* Node::findNamed(std::string_view name) const
{
    const bool deep = name.starts_with("//");
    const std::string_view wanted = deep ? name.substr(2) : name;
    for (const Ref<Node>& child : children()) {
        if (child->_name == wanted)
            return child.get();
        // The name is passed on with its slashes, which keep the search deep. A child is checked
        // before its own descendants, and those before the next child.
        if (Node* found = deep ? child->findNamed(name) : nullptr)
            return found;
    }
    return nullptr;
}

void Node::forEachDescendant(const std::function<void(Node&)>& visit) const
{
    for (const Ref<Node>& child : children()) {
        visit(*child);
        child->forEachDescendant(visit);
    }
}

void Node::setLocalOrder(int z)
{
    if (std::exchange(_localOrder, z) != z && _parent)
        _parent->_orderStale = true;
}

float Node::effectiveGlobalOrder() const
{
    // An order of 0 means that the nearest ancestor with another one decides.
    return _globalOrder == 0 && _parent ? _parent->effectiveGlobalOrder() : _globalOrder;
}

// --- The stage

// Handlers may add and remove nodes, so these walk over copies of the lists.
void Node::enterStage()
{
    _onStage = true;
    wake();
    for (const Ref<Node>& child : std::vector(children())) {
        // Handlers of earlier siblings may have removed this child, moved it to another parent or
        // brought it in already.
        if (_onStage && child->_parent == this && !child->_onStage)
            child->enterStage();
    }
    if (_onStage)
        onEnter();
}

void Node::leaveStage()
{
    // Listeners and actions of the whole subtree end before the first exit handler runs.
    endActivities();
    notifyExit();
}

void Node::endActivities()
{
    _listeners.clear();
    for (const auto& running : _running)
        running->performance.stopped = true;
    for (const Ref<Node>& child : _children)
        child->endActivities();
}

void Node::notifyExit()
{
    if (!std::exchange(_onStage, false))
        return;
    onExit();
    for (const Ref<Node>& child : std::vector(_children))
        child->notifyExit();
}

// --- Place and shape

void Node::setPosition(Vec2 position)
{
    _position = position;
    _transformStale = true;
}

void Node::setSize(Size size)
{
    _size = size;
    _transformStale = true;
}

void Node::setAnchorPoint(Vec2 anchor)
{
    _anchor = anchor;
    _transformStale = true;
}

void Node::setScale(Vec2 scale)
{
    _scale = scale;
    _transformStale = true;
}

void Node::setRotation(float degreesClockwise)
{
    _rotation = degreesClockwise;
    _transformStale = true;
}

void Node::setPlacedByCorner(bool byCorner)
{
    _placedByCorner = byCorner;
    _transformStale = true;
}

const Affine& Node::toParent() const
{
    if (std::exchange(_transformStale, false)) {
        // Scale and rotation hold the pivot still. At size 100 by 50 and anchor 0.5 it is (50,
        // 25). Placed by corner at (10, 10), it lands on (60, 35), which leaves the corner of an
        // unscaled, unrotated node at (10, 10).
        const Vec2 pivot{_anchor.x * _size.width, _anchor.y * _size.height};
        _toParent = Affine::of(_placedByCorner ? _position + pivot : _position, _rotation, _scale) *
                    Affine{.tx = -pivot.x, .ty = -pivot.y};
    }
    return _toParent;
}

Affine Node::toWorld() const
{
    return _parent ? _parent->toWorld() * toParent() : toParent();
}

bool Node::isHit(Vec2 worldPoint) const
{
    const Affine transform = toWorld();
    // A scale of 0 gives a determinant of 0 and has no inverse, so such a node is not hit.
    return transform.determinant() != 0 && Rect::of(_size).contains(transform.inverse().apply(worldPoint));
}

// --- Looks

bool Node::isShowing() const
{
    return _onStage && _visible && (!_parent || _parent->isShowing());
}

void Node::setOpacity(int opacity)
{
    _opacity = static_cast<std::uint8_t>(std::clamp(opacity, 0, 255));
}

Paint Node::paint() const
{
    return {.color = _color, .opacity = _opacity, .grey = _grey};
}

void Node::render(DrawList& list, const Affine& parentToWorld)
{
    if (!_visible)
        return;
    Affine toWorld = parentToWorld * toParent();
    // The swell grows about the centre: a width of 100 at 1.2 shifts by -10 and spans -10 to 110.
    // It is absent from toWorld(), so the hit test above goes by the plain size.
    if (_swell != 1)
        toWorld = toWorld * Affine::of(_size.centre() * (1 - _swell), 0, {_swell, _swell});

    if (_globalOrder == 0 && _children.empty()) {
        renderContent(list, toWorld);
        return;
    }
    const DrawState inherited = list.state();
    DrawState state = inherited;
    if (_globalOrder != 0)
        state.order = _globalOrder;
    // A rotated node clips to the upright box around it.
    if (_clipsChildren)
        state.clip = state.clip.intersection(toWorld.bounds(Rect::of(_size)));
    // An override may draw into the list itself, so the new state is set after it.
    restrict(list, state, toWorld);
    list.setState(state);
    renderContent(list, toWorld);
    list.setState(inherited);
}

void Node::renderContent(DrawList& list, const Affine& toWorld)
{
    // Children with a negative order are drawn behind the node, the others in front. An opacity of
    // 0 leaves out the node's own picture but not its children.
    auto child = children().begin();
    for (; child != _children.end() && (*child)->_localOrder < 0; ++child)
        (*child)->render(list, toWorld);
    if (_opacity > 0)
        draw(list, toWorld);
    for (; child != _children.end(); ++child)
        (*child)->render(list, toWorld);
}

// --- Time

void Node::start(Action action, int tag, std::string_view timerKey)
{
    // Each entry has its own allocation, so the reference that tick holds stays good when a
    // callback starts another action and the vector grows.
    _running.push_back(std::make_unique<Running>(Running{std::move(action), {*this}, tag, std::string(timerKey)}));
    wake();
}

void Node::run(Action action, int tag)
{
    start(std::move(action), tag, {});
}

void Node::runInstead(Action action, int tag)
{
    // Stopping comes first, or the new action would be stopped by its own tag.
    stopAction(tag);
    run(std::move(action), tag);
}

void Node::stopAction(int tag)
{
    for (const auto& running : _running) {
        if (running->isAction() && running->tag == tag)
            running->performance.stopped = true;
    }
}

void Node::stopAllActions()
{
    for (const auto& running : _running) {
        if (running->isAction())
            running->performance.stopped = true;
    }
}

int Node::runningActionCount() const
{
    return static_cast<int>(std::ranges::count_if(_running, &Running::isAction));
}

void Node::schedule(std::string_view key, Action action)
{
    assert(!key.empty());
    unschedule(key);
    start(std::move(action), kNoTag, key);
}

void Node::scheduleOnce(std::string_view key, float delay, std::function<void()> callback)
{
    schedule(key, after(delay, std::move(callback)));
}

void Node::scheduleEvery(std::string_view key, float interval, std::function<void()> callback)
{
    schedule(key, forever(after(interval, std::move(callback))));
}

void Node::unschedule(std::string_view key)
{
    for (const auto& running : _running) {
        if (running->timerKey == key)
            running->performance.stopped = true;
    }
}

void Node::scheduleUpdate()
{
    _updates = true;
    wake();
}

void Node::wake()
{
    // The flag keeps a node from being listed twice. Off the stage nothing is registered, and
    // enterStage calls this again.
    if (_onStage && !_awake && (_updates || !_running.empty())) {
        _awake = true;
        Director::get().keepTicking(shared_from_this());
    }
}

bool Node::tick(float seconds)
{
    // What starts during this tick takes its first step in the next.
    for (std::size_t i = 0, count = _running.size(); i < count && _onStage; ++i) {
        Running& running = *_running[i];
        if (!running.performance.stopped && running.action->advance(running.performance, seconds))
            running.performance.stopped = true;
    }
    std::erase_if(_running, [](const auto& running) { return running->performance.stopped; });
    if (_updates && _onStage)
        update(seconds);

    // This is worked out after update, which may have started or stopped something. Flag and
    // result must agree: the Director drops the node on false, and wake lists it again only if the
    // flag is down.
    _awake = _onStage && (_updates || !_running.empty());
    return _awake;
}

} // namespace engine
