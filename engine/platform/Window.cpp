/*
 * Opens a resizable SDL window with an OpenGL ES 3 context and keeps the game's picture centred in
 * it at a fixed shape. `openView` creates window, context and renderer in that order, since each
 * needs the one before. `fitPicture` then works out the margin and density with which `pointAt`
 * and `windowPlaceOf` convert places, so it must run again whenever the size changes. Failures to
 * open are thrown with SDL's own message.
 */
#include "engine/platform/Window.h"

#include "engine/core/Files.h"
#include "engine/scene/Director.h"

#include <SDL.h>
#include <fmt/core.h>

#include <stdexcept>

namespace engine {
namespace {

constexpr float kShareOfDisplay = 0.9f; // leaves room for the title bar

void require(bool succeeded, std::string_view what)
{
    if (!succeeded)
        throw std::runtime_error(fmt::format("cannot {}: {}", what, SDL_GetError()));
}

Size largestWithin(Size shape, int width, int height)
{
    // The tighter side decides: a shape of 16 by 9 within 1000 by 1000 is scaled by 62.5, not
    // 111.1, and gives 1000 by 562.5.
    return shape * std::min(static_cast<float>(width) / shape.width, static_cast<float>(height) / shape.height);
}

PixelSize fittedToDisplay(Size shape)
{
    SDL_Rect usable;
    require(SDL_GetDisplayUsableBounds(0, &usable) == 0, "measure the display");
    const Size size = largestWithin(shape, usable.w, usable.h) * kShareOfDisplay;
    return {static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height))};
}

// SDL applies these when it creates the window and context, so they must be set beforehand.
void requestSurface(const SurfaceAttributes& attributes)
{
    const std::pair<SDL_GLattr, int> wishes[] = {
        {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
        {SDL_GL_CONTEXT_MAJOR_VERSION, 3},
        {SDL_GL_CONTEXT_MINOR_VERSION, 0},
        {SDL_GL_RED_SIZE, attributes.red},
        {SDL_GL_GREEN_SIZE, attributes.green},
        {SDL_GL_BLUE_SIZE, attributes.blue},
        {SDL_GL_ALPHA_SIZE, attributes.alpha},
        {SDL_GL_DEPTH_SIZE, attributes.depth},
        {SDL_GL_STENCIL_SIZE, attributes.stencil},
        {SDL_GL_MULTISAMPLEBUFFERS, attributes.samples > 0 ? 1 : 0},
        {SDL_GL_MULTISAMPLESAMPLES, attributes.samples},
    };
    for (const auto& [attribute, value] : wishes)
        SDL_GL_SetAttribute(attribute, value);
}

// Without its icon the game is none the worse, so a failure passes quietly.
void showIcon(SDL_Window* window)
{
    const auto file = Files::get().find("icon.png");
    std::optional<Image> icon = file ? Image::load(*file) : std::nullopt;
    if (!icon)
        return;
    // The surface borrows the pixels of `icon`, which therefore must outlive it. SDL_SetWindowIcon
    // makes its own copy.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels().data(), icon->width(), icon->height(), 32, icon->width() * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    SDL_SetWindowIcon(window, surface.get());
}

} // namespace

Window::Video::Video()
{
    // Left to choose, SDL would end up on a driver that shows nothing. SDL_VIDEODRIVER still overrides this.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    // SDL would otherwise install handlers of its own for SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A touch would otherwise arrive a second time as a mouse event.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    require(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, "open the display");
}

Window::Video::~Video()
{
    // Ends all of SDL, not just video, so windows and contexts must be gone by then.
    SDL_Quit();
}

Window::Window(Layout layout)
    : _layout(layout), _window(nullptr, SDL_DestroyWindow), _context(nullptr, SDL_GL_DeleteContext)
{}

Window::~Window() = default;

bool Window::openView(std::string_view title, const SurfaceAttributes& attributes)
{
    requestSurface(attributes);
    const auto [width, height] = _layout.size ? *_layout.size : fittedToDisplay(_layout.shape);
    _window.reset(SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    require(_window != nullptr, "open a window");
    SDL_SetWindowMinimumSize(_window.get(), kSmallestSide, kSmallestSide);
    showIcon(_window.get());
    // This also makes the context current, which the renderer needs for its GL calls.
    _context.reset(SDL_GL_CreateContext(_window.get()));
    require(_context != nullptr, "draw with OpenGL ES 3");
    SDL_GL_SetSwapInterval(1);
    _renderer.emplace();
    fitPicture();
    return true;
}

void Window::fitPicture()
{
    const auto [width, height] = surfaceSize();
    const Size picture = largestWithin(_layout.shape, width, height);
    // Half of the unused space on each side, in surface pixels: a picture of 1000 by 562.5 on a
    // surface of 1000 by 1000 has a margin of 0 and 218.75.
    _margin = Size{static_cast<float>(width), static_cast<float>(height)}.centre() - picture.centre();
    // Surface pixels per window unit: 2 where a window 1000 wide has a surface of 2000. The
    // width's ratio serves both directions.
    _density = static_cast<float>(width) / size().width;
    Director::get().setFrameSize(picture);
}

void Window::drawFrame()
{
    // There is nothing to draw with until `openView` has succeeded.
    if (!_renderer)
        return;
    Director::get().draw(_list);
    _renderer->draw(_list, surfaceSize());
    SDL_GL_SwapWindow(_window.get());
}

Size Window::size() const
{
    PixelSize size;
    SDL_GetWindowSize(_window.get(), &size.width, &size.height);
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

Vec2 Window::pointAt(Vec2 windowPlace) const
{
    // Density comes first because the margin is in surface pixels. `windowPlaceOf` undoes the same
    // steps in reverse, and the two must change together.
    return Director::get().pointAt(windowPlace * _density - _margin);
}

Vec2 Window::windowPlaceOf(Vec2 point) const
{
    return (Director::get().pixelAt(point) + _margin) / _density;
}

PixelSize Window::surfaceSize() const
{
    PixelSize size;
    // On a high-density display this is larger than the window's size, in which SDL reports the
    // mouse.
    SDL_GL_GetDrawableSize(_window.get(), &size.width, &size.height);
    return size;
}

} // namespace engine
