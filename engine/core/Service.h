#pragma once

#include <cassert>

namespace engine {

// A base for the objects of which one exists at a time and which everything may reach. Whoever constructs one owns
// it; `get` only finds it. That keeps start-up and shut-down in plain declaration order, and lets a test build just
// the services that it needs.
template <class T>
class Service {
public:
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    static T& get()
    {
        assert(_current && "this service is not running");
        return static_cast<T&>(*_current);
    }
    static bool exists() { return _current != nullptr; }

protected:
    Service()
    {
        assert(!_current && "this service is already running");
        _current = this;
    }
    ~Service() { _current = nullptr; }

private:
    static inline Service* _current = nullptr;
};

} // namespace engine
