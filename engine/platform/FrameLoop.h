#pragma once

#include "engine/Runtime.h"
#include "engine/platform/Window.h"

#include <chrono>

union SDL_Event;

namespace engine {

// Drives the game in real time. A minimised window is the background, where the loop sleeps. From its construction on,
// closing the window or a request from the system to terminate goes to the background and then ends the loop.
class FrameLoop {
public:
    FrameLoop(Runtime& runtime, Window& window);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;
    ~FrameLoop();

    // Returns when the game has ended.
    void run();
    // Ends the loop as a signal does, at the end of the frame. Safe in a signal handler, on any thread, and inside a
    // call into the display.
    static void requestEnd();

private:
    using SteadyClock = std::chrono::steady_clock;

    void runFrame();
    void sleepUntilRoused();
    void handleEvents();
    void handleWindowEvent(const SDL_Event& event);

    Runtime& _runtime;
    Window& _window;
    SteadyClock::time_point _lastFrame;
    SteadyClock::time_point _nextFrame;
};

} // namespace engine
