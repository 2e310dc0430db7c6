#pragma once

#include "engine/scene/Node.h"

#include <map>

namespace engine {

// Gives each finger to the nodes under it, front to back, until one swallows it, and keeps it with them to its end.
class TouchRouter {
public:
    // The nodes that a finger at this place would reach, the frontmost first.
    static std::vector<Ref<Node>> targetsAt(Node& root, Vec2 location);

    void touch(Node& root, TouchPhase phase, int id, Vec2 location);
    static void wheel(Node& root, Vec2 location, float notches);

    // Cancels a touch for every node but `owner`.
    void capture(int id, const Node& owner);
    void cancelAll();

private:
    struct Finger {
        Touch touch;
        std::vector<Weak<Node>> holders;

        bool isHeldBy(const Node& node) const;
    };

    static void collect(Node& node, Vec2 location, std::vector<Ref<Node>>& hits);
    void begin(Node& root, int id, Vec2 location);
    void deliver(int id, void (Node::*handler)(const Touch&));
    void finish(int id, Node* root);

    std::map<int, Finger> _fingers;
};

} // namespace engine
