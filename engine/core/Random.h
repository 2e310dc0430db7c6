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

// The indices 0 to `count` - 1, shuffled by a freshly seeded Mersenne Twister.
std::vector<std::size_t> shuffledOrder(std::size_t count);

template <class T>
std::vector<T> shuffled(const std::vector<T>& items)
{
    std::vector<T> result;
    result.reserve(items.size());
    for (const std::size_t index : shuffledOrder(items.size()))
        result.push_back(items[index]);
    return result;
}

// One of the candidates, of which there must be at least one.
template <class T>
T pickOne(const std::vector<T>& candidates)
{
    return candidates[shuffledOrder(candidates.size()).front()];
}

} // namespace engine
