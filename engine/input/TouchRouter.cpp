#include "engine/input/TouchRouter.h"

#include <algorithm>

namespace engine {
namespace {

// A node that has been raised out of its list is no longer part of it as far as input goes.
bool isLevelWith(const Node& a, const Node& b)
{
    return a.effectiveGlobalOrder() == b.effectiveGlobalOrder();
}

} // namespace

bool TouchRouter::Finger::isHeldBy(const Node& node) const
{
    return std::ranges::any_of(holders, [&](const Weak<Node>& holder) { return holder.lock().get() == &node; });
}

// Collects in drawing order, global order aside.
void TouchRouter::collect(Node& node, Vec2 location, std::vector<Ref<Node>>& hits)
{
    if (!node._visible || (node._clipsChildren && !node.worldBox().contains(location)))
        return;
    const auto& children = node.children();
    auto child = children.begin();
    for (; child != children.end() && (*child)->_localOrder < 0; ++child)
        collect(**child, location, hits);
    if (node._touchEnabled && node.isHit(location))
        hits.push_back(node.shared_from_this());
    for (; child != children.end(); ++child)
        collect(**child, location, hits);
}

std::vector<Ref<Node>> TouchRouter::targetsAt(Node& root, Vec2 location)
{
    std::vector<Ref<Node>> targets;
    collect(root, location, targets);
    std::ranges::stable_sort(targets, {}, &Node::effectiveGlobalOrder);
    std::ranges::reverse(targets);

    const auto found = std::ranges::find_if(targets, &Node::_swallowsTouches);
    if (found == targets.end())
        return targets;
    const Node& swallower = **found;
    targets.erase(found + 1, targets.end());
    for (Node* above = swallower._parent; above; above = above->_parent) {
        if (above->_watchesChildTouches && above->_touchEnabled && isLevelWith(*above, swallower))
            targets.push_back(above->shared_from_this());
    }
    return targets;
}

void TouchRouter::touch(Node& root, TouchPhase phase, int id, Vec2 location)
{
    if (phase == TouchPhase::Began) {
        begin(root, id, location);
        return;
    }
    const auto found = _fingers.find(id);
    if (found == _fingers.end())
        return;
    Touch& touch = found->second.touch;
    touch.previous = std::exchange(touch.location, location);
    if (phase == TouchPhase::Moved)
        deliver(id, &Node::touchMoved);
    else
        finish(id, phase == TouchPhase::Ended ? &root : nullptr);
}

void TouchRouter::begin(Node& root, int id, Vec2 location)
{
    finish(id, nullptr); // in case the device never reported this finger's last lift
    const auto targets = targetsAt(root, location);
    _fingers[id] = {{id, location, location, location}, {targets.begin(), targets.end()}};
    deliver(id, &Node::touchBegan);
}

// A handler may capture or cancel the very touch that it is given, so the finger is looked up anew each time.
void TouchRouter::deliver(int id, void (Node::*handler)(const Touch&))
{
    const Finger finger = _fingers.at(id);
    for (const Weak<Node>& holder : finger.holders) {
        Node* node = onStage(holder);
        const auto current = _fingers.find(id);
        if (node && current != _fingers.end() && current->second.isHeldBy(*node))
            (node->*handler)(finger.touch);
    }
}

// Without a root the touch is cancelled for all.
void TouchRouter::finish(int id, Node* root)
{
    const auto entry = _fingers.extract(id);
    if (!entry)
        return;
    const Touch& touch = entry.mapped().touch;
    for (const Weak<Node>& holder : entry.mapped().holders) {
        Node* node = onStage(holder);
        if (!node)
            continue;
        // Asked for each holder in turn, since the one before may have opened a window over the rest.
        const auto targets = root ? targetsAt(*root, touch.location) : std::vector<Ref<Node>>();
        if (std::ranges::find(targets, node, &Ref<Node>::get) != targets.end())
            node->touchEnded(touch);
        else
            node->touchCancelled(touch);
    }
}

void TouchRouter::capture(int id, const Node& owner)
{
    const auto found = _fingers.find(id);
    if (found == _fingers.end())
        return;
    const Finger before = found->second;
    std::erase_if(found->second.holders, [&](const Weak<Node>& holder) { return holder.lock().get() != &owner; });
    for (const Weak<Node>& holder : before.holders) {
        if (Node* node = onStage(holder); node && node != &owner)
            node->touchCancelled(before.touch);
    }
}

void TouchRouter::cancelAll()
{
    while (!_fingers.empty())
        finish(_fingers.begin()->first, nullptr);
}

void TouchRouter::wheel(Node& root, Vec2 location, float notches)
{
    for (const Ref<Node>& target : targetsAt(root, location)) {
        for (Node* node = target.get(); node && isLevelWith(*node, *target); node = node->_parent) {
            if (node->_touchEnabled && node->wheelTurned(location, notches))
                return;
        }
    }
}

} // namespace engine
