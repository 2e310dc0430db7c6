#pragma once

#include <functional>

namespace tamro {

// When the X server goes away, as it does at a log-out, its client library ends the process from inside whichever call
// noticed. While this exists, `lastAct` runs first, on the thread that made it.
class DisplayWatch {
public:
    explicit DisplayWatch(std::function<void()> lastAct);
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;
    ~DisplayWatch();
};

} // namespace tamro
