#pragma once

#include "engine/render/Image.h"

#include <memory>

struct SDL_Window;

namespace engine {

// A real GL context that needs no display, for screenshots and benchmarks. It is current while it exists; its maker
// gets a std::runtime_error if the system has none to give.
class OffscreenContext {
public:
    // `surface` is what `Renderer::draw` draws onto. Captures do not depend on it.
    explicit OffscreenContext(PixelSize surface = {1, 1});

private:
    struct Video {
        Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
        ~Video();
    };

    Video _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<void, void (*)(void*)> _context;
};

} // namespace engine
