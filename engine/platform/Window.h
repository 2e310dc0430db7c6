#pragma once

#include "engine/Application.h"
#include "engine/core/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <optional>

struct SDL_Window;

namespace engine {

// The desktop's window. The picture in it keeps one shape, centred on black, however the window is resized.
// Failures throw `std::runtime_error` with a message for the player.
class Window final : public Display {
public:
    static constexpr int kSmallestSide = 120;

    struct Layout {
        Size shape;                    // only the ratio counts
        std::optional<PixelSize> size; // by default, as large as suits the display
    };

    // Connects to the display. Nothing shows until `openView`.
    explicit Window(Layout layout);
    ~Window() override;

    bool hasView() const override { return _renderer.has_value(); }
    bool openView(std::string_view title, const SurfaceAttributes& attributes) override;

    // Tells the director how large the picture is now.
    void fitPicture();
    void drawFrame();

    // Window coordinates are those of the mouse. They are not pixels on a high-density display.
    Size size() const;
    Vec2 pointAt(Vec2 windowPlace) const;
    Vec2 windowPlaceOf(Vec2 point) const;

    // Null until `openView`.
    SDL_Window* handle() const { return _window.get(); }

private:
    struct Video {
        Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
        ~Video();
    };

    PixelSize surfaceSize() const;

    Video _video;
    Layout _layout;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<void, void (*)(void*)> _context;
    std::optional<Renderer> _renderer;
    DrawList _list;
    Vec2 _margin;       // pixels beside and above the picture
    float _density = 1; // pixels for each window coordinate
};

} // namespace engine
