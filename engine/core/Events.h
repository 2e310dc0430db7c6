#pragma once

#include "engine/core/Service.h"
#include "engine/core/StringMap.h"
#include "engine/core/Value.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

using EventHandler = std::function<void(const Value&)>;

// One registration with the event bus. It ends when the handle is reset or destroyed.
class [[nodiscard]] Listener {
public:
    Listener() = default;
    Listener(Listener&&) = default;
    Listener& operator=(Listener&&) = default;

    void reset() { _handler.reset(); }

private:
    friend class EventBus;
    std::shared_ptr<EventHandler> _handler;
};

// Named events, delivered inside the sender's call in the order of registration. A listener that ends meanwhile is
// not called; one that begins meanwhile waits for the next event.
class EventBus : public Service<EventBus> {
public:
    Listener listen(std::string_view name, EventHandler handler);
    void send(std::string_view name, const Value& payload);

private:
    StringMap<std::vector<std::weak_ptr<EventHandler>>> _handlers;
};

// The handler takes the payload, or nothing.
template <class Handler>
Listener listen(std::string_view name, Handler handler)
{
    if constexpr (std::is_invocable_v<Handler&>)
        return EventBus::get().listen(name, [handler = std::move(handler)](const Value&) mutable { handler(); });
    else
        return EventBus::get().listen(name, std::move(handler));
}

inline void send(std::string_view name, const Value& payload = {})
{
    EventBus::get().send(name, payload);
}

} // namespace engine
