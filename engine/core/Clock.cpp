/*
 * Reads the system clock as whole milliseconds since its epoch, dropping finer fractions.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

std::int64_t SystemClock::epochMilliseconds() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace engine
