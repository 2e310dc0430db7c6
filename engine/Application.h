#pragma once

#include "engine/core/Service.h"

#include <string_view>

namespace engine {

// The bits of each channel and buffer that the game asks of its drawing surface.
struct SurfaceAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 0;
    int depth = 0;
    int stencil = 0;
    int samples = 0;
};

// Where the game is shown. A phone's host has its view before the game starts; a desktop opens one when asked.
// Whoever opens the view gives its size to the director.
class Display : public Service<Display> {
public:
    virtual ~Display() = default;

    virtual bool hasView() const = 0;
    [[nodiscard]] virtual bool openView(std::string_view title, const SurfaceAttributes& attributes) = 0;
};

// The game, as its host sees it.
class Application : public Service<Application> {
public:
    virtual ~Application() = default;

    virtual SurfaceAttributes surfaceAttributes() const = 0;
    [[nodiscard]] virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;
    // Called now and then while the game is in the background, where no frames run: what failed on the way there
    // can be done again.
    virtual void whileInBackground() {}
};

} // namespace engine
