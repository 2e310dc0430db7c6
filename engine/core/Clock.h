#pragma once

#include "engine/core/Service.h"

#include <cstdint>

namespace engine {

// The device's wall clock. The player can set it to anything.
class Clock : public Service<Clock> {
public:
    virtual ~Clock() = default;

    virtual std::int64_t epochMilliseconds() const = 0;

    std::int64_t epochSeconds() const { return epochMilliseconds() / 1000; }
};

class SystemClock final : public Clock {
public:
    std::int64_t epochMilliseconds() const override;
};

} // namespace engine
