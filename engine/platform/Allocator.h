#pragma once

namespace engine {

// Suits the C library's allocator to the renderer. It concerns the whole process, so it is for `main` to call.
void tuneAllocator();

} // namespace engine
