#include "proj.desktop/DisplayWatch.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tamro {
namespace {

// Any other thread that notices the loss finds none, and leaves the game alone.
thread_local std::function<void()> lastActOfThread;

int endWithoutDisplay(Display*)
{
    if (const auto lastAct = std::exchange(lastActOfThread, nullptr))
        lastAct();
    std::fputs("tamro: the display has gone away\n", stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

DisplayWatch::DisplayWatch(std::function<void()> lastAct)
{
    lastActOfThread = std::move(lastAct);
    XSetIOErrorHandler(endWithoutDisplay);
}

DisplayWatch::~DisplayWatch()
{
    XSetIOErrorHandler(nullptr);
    lastActOfThread = nullptr;
}

} // namespace tamro
