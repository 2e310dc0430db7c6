#include "engine/platform/FrameLoop.h"

#include "engine/core/Log.h"
#include "engine/platform/WindowInput.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace engine {
namespace {

// A signal handler may not wake the sleeping loop, so the loop looks for itself this often.
constexpr int kSignalCheckMilliseconds = 500;

std::atomic<bool> endRequested = false;

void endOnSignal(int)
{
    FrameLoop::requestEnd();
}

} // namespace

FrameLoop::FrameLoop(Runtime& runtime, Window& window) : _runtime(runtime), _window(window)
{
    // The handlers stay to the end of the process, so that a second signal cannot cut the last save short.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, endOnSignal);
    std::signal(SIGPIPE, SIG_IGN); // a connection or a log reader that has gone is no reason to end unsaved
    _runtime.mainQueue.setWake([] {
        SDL_Event wake{.type = SDL_USEREVENT};
        SDL_PushEvent(&wake);
    });
}

FrameLoop::~FrameLoop()
{
    _runtime.mainQueue.setWake({});
}

void FrameLoop::requestEnd()
{
    endRequested = true;
}

void FrameLoop::run()
{
    _lastFrame = _nextFrame = SteadyClock::now();
    while (!_runtime.director.hasEnded() && !endRequested) {
        if (_runtime.director.isLooping())
            runFrame();
        else
            sleepUntilRoused();
        handleEvents();
    }
    _runtime.end();
}

void FrameLoop::runFrame()
{
    const auto now = SteadyClock::now();
    const std::chrono::duration<float> elapsed = now - std::exchange(_lastFrame, now);
    _runtime.advance(std::min(elapsed.count(), Runtime::kLongestStep));
    followTextFocus(_window);
    _window.drawFrame();

    // Deadlines follow each other, so that oversleeping does not add up; a late frame is not made up for.
    const std::chrono::duration<float> interval(_runtime.director.frameInterval());
    _nextFrame = std::max(_nextFrame + std::chrono::round<SteadyClock::duration>(interval), SteadyClock::now());
    std::this_thread::sleep_until(_nextFrame);
}

void FrameLoop::sleepUntilRoused()
{
    SDL_WaitEventTimeout(nullptr, kSignalCheckMilliseconds);
    _runtime.advance(0);
    _lastFrame = SteadyClock::now();
}

void FrameLoop::handleEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            endRequested = true;
        else if (event.type == SDL_WINDOWEVENT)
            handleWindowEvent(event);
        else
            deliverInput(event, _window);
    }
}

void FrameLoop::handleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        _runtime.enterBackground();
        LOG_DEBUG("the window is hidden");
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        _runtime.enterForeground();
        LOG_DEBUG("the window is showing");
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        _window.fitPicture();
        break;
    default:
        break;
    }
}

} // namespace engine
