#pragma once

#include "engine/core/Service.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Random : public Service<Random> {
public:
    virtual ~Random() = default;

    virtual std::uint32_t next() = 0;

    // A seed for a generator of the caller's own.
    virtual std::uint32_t seed() = 0;
};

class SystemRandom final : public Random {
public:
    std::uint32_t next() override;
    std::uint32_t seed() override;
};

// A whole number from 0 to `sides` - 1.
int roll(int sides);

// The index that comes first when `count` candidates are shuffled by a freshly seeded Mersenne Twister.
std::size_t shuffledFirst(std::size_t count);

// One of the candidates, of which there must be at least one.
template <class T>
T pickOne(const std::vector<T>& candidates)
{
    return candidates[shuffledFirst(candidates.size())];
}

} // namespace engine
