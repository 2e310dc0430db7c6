/*
 * Takes single numbers from arc4random and seeds from the system's random device. The helpers go
 * through the Random service, so another implementation can take the place of SystemRandom.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>

namespace engine {

std::uint32_t SystemRandom::next()
{
    return arc4random();
}

std::uint32_t SystemRandom::seed()
{
    static std::random_device device("/dev/urandom");
    return device();
}

int roll(int sides)
{
    // `sides` must be above zero, as it is the divisor; a draw of 17 with 6 sides gives 5.
    return static_cast<int>(Random::get().next() % static_cast<std::uint32_t>(sides));
}

std::vector<std::size_t> shuffledOrder(std::size_t count)
{
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(Random::get().seed()));
    return order;
}

} // namespace engine
