/*
 * Sets up SDL's offscreen video driver, a hidden-from-display window and an OpenGL ES 3 context in
 * it. The members are built in that order and destroyed in reverse, so the context goes before its
 * window and the window before the video subsystem.
 */
#include "engine/render/OffscreenContext.h"

#include <SDL.h>
#include <fmt/core.h>

#include <stdexcept>

namespace engine {
namespace {

// Must directly follow the SDL call that it checks, since the message takes SDL's latest error.
void require(bool succeeded)
{
    if (!succeeded)
        throw std::runtime_error(fmt::format("no offscreen GL context: {}", SDL_GetError()));
}

SDL_Window* openWindow(PixelSize size)
{
    // SDL reads these attributes when it creates the window and context, so they are set before
    // either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr bits :
         {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(bits, 8);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, size.width, size.height, SDL_WINDOW_OPENGL);
    require(window != nullptr);
    return window;
}

} // namespace

OffscreenContext::Video::Video()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The driver is chosen during initialisation, so the hint comes first. The override priority
    // beats an environment variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    require(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0);
}

OffscreenContext::Video::~Video()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

OffscreenContext::OffscreenContext(PixelSize surface)
    : _window(openWindow(surface), SDL_DestroyWindow),
      _context(SDL_GL_CreateContext(_window.get()), SDL_GL_DeleteContext)
{
    require(_context != nullptr);
}

} // namespace engine
