#include "engine/core/Events.h"

namespace engine {

Listener EventBus::listen(std::string_view name, EventHandler handler)
{
    Listener listener;
    listener._handler = std::make_shared<EventHandler>(std::move(handler));

    auto& handlers = _handlers[std::string(name)];
    // Sweeping only when the list would grow keeps registration cheap and the list bounded.
    if (handlers.size() == handlers.capacity())
        std::erase_if(handlers, [](const auto& entry) { return entry.expired(); });
    handlers.push_back(listener._handler);
    return listener;
}

void EventBus::send(std::string_view name, const Value& payload)
{
    const auto found = _handlers.find(name);
    if (found == _handlers.end())
        return;

    // A copy, because a handler may register more listeners.
    const auto handlers = found->second;
    for (const auto& entry : handlers) {
        if (const auto handler = entry.lock())
            (*handler)(payload);
    }
}

} // namespace engine
