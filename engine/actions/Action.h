#pragma once

#include <memory>
#include <optional>

namespace engine {

class Node;

// One run of an action on a node. A callback inside the action may stop it, and then no later step is taken.
struct Performance {
    Node& node;
    bool stopped = false;
};

// Something that a node does over time. The ready-made ones are in Actions.h.
class Step {
public:
    virtual ~Step() = default;

    // Moves on by `seconds`. Once the step is over it returns the time that it did not need, and is ready to be
    // performed again.
    virtual std::optional<float> advance(Performance& performance, float seconds) = 0;
};

using Action = std::unique_ptr<Step>;

} // namespace engine
