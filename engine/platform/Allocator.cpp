#include "engine/platform/Allocator.h"

#include <malloc.h>

namespace engine {

void tuneAllocator()
{
#ifdef __GLIBC__
    constexpr int kMegabyte = 1 << 20;
    // Large blocks go back to the system when they are freed. Otherwise each thread that decodes a sheet would keep
    // one.
    mallopt(M_MMAP_THRESHOLD, kMegabyte);
    // Small ones are kept: software GL takes and frees some megabytes of them in every frame.
    mallopt(M_TRIM_THRESHOLD, 8 * kMegabyte);
    // The decoding threads come and go, and each pool of their own would keep its share.
    mallopt(M_ARENA_MAX, 2);
#endif
}

} // namespace engine
