#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "tests/player/Player.h"

namespace bench {

// A base of its own, so that it is there before the game is launched, as a window is.
struct Screen {
    static constexpr engine::PixelSize kPixels{576, 1024};

    engine::OffscreenContext context{kPixels};
    engine::Renderer renderer;
};

// The real game, whose frames can also be drawn with GL.
class DrawnGame : Screen, public test::Player {
public:
    // Launches into the town that `build` makes, at night, zoomed all the way out.
    explicit DrawnGame(const std::function<void()>& build);

    // Update and draw list.
    void listFrame();
    // The same, then GL, until the last pixel is written.
    void drawFrame();

    const engine::DrawList& list() const { return _list; }
    engine::Image screenshot() { return renderer.capture(_list); }

    // Sends in as many new walkers as are needed to make up the number, a few in each frame.
    void keepWalkers(int count);
    // Starts the fever whose taps come by themselves, or starts it over before it can end.
    void keepFever();

private:
    engine::DrawList _list;
};

} // namespace bench
